#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tl {

// The formats that areas go out in and come in from, named by a file's extension. KMZ, KML in a
// zip archive, only comes in.
enum class InterchangeFormat { GeoJson, Kml, Kmz };

// Whether a format is asked of a file to read or of one to write.
enum class InterchangeUse { Import, Export };

// ".geojson" or ".json" is GeoJSON, ".kml" KML, ".kmz" KMZ, in any case; nothing for any other
// name.
std::optional<InterchangeFormat> interchangeFormatOf(const std::filesystem::path& file);

// The same for the formats of that use; throws InterchangeError, saying which names are known,
// for any other name.
InterchangeFormat requireInterchangeFormat(const std::filesystem::path& file, InterchangeUse use);

// The file with the first extension of `kind`, one entry of a file dialog's filter such as
// "KML (*.kml)", added when its name has none of the formats' extensions; else the file as it is.
std::filesystem::path withKindExtension(const std::filesystem::path& file, std::string_view kind);

}  // namespace tl
