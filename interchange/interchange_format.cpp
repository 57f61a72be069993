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
    return std::nullopt;
}

InterchangeFormat requireInterchangeFormat(const std::filesystem::path& file) {
    if (const auto format = interchangeFormatOf(file)) {
        return *format;
    }
    throw InterchangeError("cannot tell the format of '" + file.string() +
                           "': name it .geojson, .json or .kml");
}

}  // namespace tl
