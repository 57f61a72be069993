#include "interchange/world_file.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "common/shown_text.h"
#include "common/text_file.h"
#include "interchange/interchange_error.h"
#include "interchange/plain_number.h"

namespace tl {

WorldFile WorldFile::read(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    const std::vector<std::string_view> lines = TextFile::splitLineViews(text);
    std::array<double, 6> terms{};
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const std::string line = std::to_string(i + 1);
        if (i >= lines.size()) {
            throw InterchangeError("line " + line + ": missing; a world file holds six numbers");
        }
        const std::optional<double> value = plainNumber(lines[i]);
        if (!value || !std::isfinite(*value)) {
            throw InterchangeError("line " + line + ": \"" + shownText(lines[i].substr(0, 40)) +
                                   "\" is no number");
        }
        terms[i] = *value;
    }
    for (std::size_t i = terms.size(); i < lines.size(); ++i) {
        if (lines[i].find_first_not_of(" \t") != std::string_view::npos) {
            throw InterchangeError("line " + std::to_string(i + 1) +
                                   ": more than six numbers; this is no world file");
        }
    }
    const WorldFile file{terms[0], terms[1], terms[2], terms[3], terms[4], terms[5]};
    const double area = file.a * file.e - file.b * file.d;
    if (!std::isfinite(area) || area == 0) {
        throw InterchangeError("the pixel size and rotation terms (lines 1 to 4) place no picture");
    }
    return file;
}

std::vector<std::filesystem::path> WorldFile::besideImage(const std::filesystem::path& image) {
    std::vector<std::filesystem::path> found;
    const std::string extension = image.extension().string();
    if (extension.size() >= 3) {
        std::filesystem::path own = image;
        const char w = extension[1] >= 'A' && extension[1] <= 'Z' ? 'W' : 'w';
        found.push_back(own.replace_extension(std::string{'.', extension[1], extension.back(), w}));
    }
    std::filesystem::path plain = image;
    found.push_back(plain.replace_extension(".wld"));
    return found;
}

ImagePlacement WorldFile::placement() const {
    // The terms place pixel centres; a pixel's top-left corner lies half a pixel before its centre.
    return {a, b, c - (a + b) / 2, d, e, f - (d + e) / 2};
}

}  // namespace tl
