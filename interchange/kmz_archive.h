#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tl {

// The KML text in a KMZ file, the zip archive that map tools save KML in: its entry doc.kml, else
// its first entry whose name ends in .kml.
class KmzArchive {
public:
    // A larger KML entry is refused: the most a plain KML file may hold.
    static constexpr std::size_t maxKmlSize = 64 * 1024 * 1024;

    // Throws InterchangeError for bytes that are no zip archive, an archive without a .kml entry,
    // an entry that is encrypted, larger than maxKmlSize or damaged.
    static std::string kml(std::string_view archive);
};

}  // namespace tl
