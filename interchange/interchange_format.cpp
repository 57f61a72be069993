#include "interchange/interchange_format.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "interchange/interchange_error.h"

namespace tl {

std::optional<InterchangeFormat> interchangeFormatOf(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".geojson" || extension == ".json") {
        return InterchangeFormat::GeoJson;
    }
    if (extension == ".kml") {
        return InterchangeFormat::Kml;
    }
    if (extension == ".kmz") {
        return InterchangeFormat::Kmz;
    }
    return std::nullopt;
}

InterchangeFormat requireInterchangeFormat(const std::filesystem::path& file, InterchangeUse use) {
    const auto format = interchangeFormatOf(file);
    if (format && (use == InterchangeUse::Import || format != InterchangeFormat::Kmz)) {
        return *format;
    }
    throw InterchangeError("cannot tell the format of '" + file.string() + "': name it " +
                           (use == InterchangeUse::Import ? ".geojson, .json, .kml or .kmz"
                                                          : ".geojson, .json or .kml"));
}

std::filesystem::path withKindExtension(const std::filesystem::path& file, std::string_view kind) {
    const std::size_t star = kind.find("*.");
    if (interchangeFormatOf(file) || star == std::string_view::npos) {
        return file;
    }
    const std::string_view extension = kind.substr(star + 1);
    std::filesystem::path named = file;
    named += std::string(extension.substr(0, extension.find_first_of(" )")));
    return named;
}

}  // namespace tl
