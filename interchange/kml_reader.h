#pragma once

#include <string_view>

#include "interchange/foreign_file.h"

namespace tl {

// The areas of a KML file: every Placemark, in Documents and Folders at any depth, with or without
// the kml: prefix, gives an area for each Polygon's outer ring, LineString, LinearRing or Point
// (in MultiGeometry too), or one area without vertices when it holds no geometry. Its name is
// the Placemark's name; its elevation the ExtendedData field elevation_m (or elevation, ele), else
// the altitude of a ring held at absolute altitudes when all its altitudes agree. Holes are passed
// over with a warning.
class KmlReader {
public:
    // Throws InterchangeError, naming the line, for text that is not KML; a placemark that gives
    // no area is refused on its own.
    static ForeignFile read(std::string_view text);
};

}  // namespace tl
