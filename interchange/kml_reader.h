#pragma once

#include <string_view>

#include "interchange/foreign_file.h"

namespace tl {

// The areas of a KML file: every Placemark, in Documents and Folders at any depth, with or without
// the kml: prefix, gives an area for each Polygon's outer ring, LinearRing and closed LineString
// (in MultiGeometry too); points, open lines and placemarks without geometry are refused. Its
// name is the Placemark's name, else the first of the ExtendedData fields name, Name, NAME and
// title that is not empty; its elevation the field elevation_m (or elevation, ele), else the
// altitude of a ring held at absolute altitudes when all its altitudes agree. Holes are passed
// over with a warning. The text may be UTF-8, UTF-16 or declared ISO-8859-1 or Windows-1252.
class KmlReader {
public:
    // Throws InterchangeError, naming the line, for text that is not KML or in another encoding;
    // a placemark that gives no area is refused on its own.
    static ForeignFile read(std::string_view text);
};

}  // namespace tl
