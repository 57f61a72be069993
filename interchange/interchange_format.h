#pragma once

#include <filesystem>
#include <optional>

namespace tl {

// The two formats that areas go out in and come in from, named by a file's extension.
enum class InterchangeFormat { GeoJson, Kml };

// ".geojson" or ".json" is GeoJSON, ".kml" KML, in any case; nothing for any other name.
std::optional<InterchangeFormat> interchangeFormatOf(const std::filesystem::path& file);

// The same; throws InterchangeError, saying which names are known, for any other name.
InterchangeFormat requireInterchangeFormat(const std::filesystem::path& file);

}  // namespace tl
