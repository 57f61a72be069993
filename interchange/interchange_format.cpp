#include "interchange/interchange_format.h"

#include <algorithm>
#include <cctype>
#include <string>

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
    return std::nullopt;
}

}  // namespace tl
