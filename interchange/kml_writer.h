#pragma once

#include <string>
#include <vector>

#include "areas/area_document.h"
#include "common/number_text.h"

namespace tl {

// The areas as a KML 2.2 document: one Placemark per area with its name, an ExtendedData field
// elevation_m and its outline, drawn by one Style. Three or more vertices make a Polygon whose
// closed outer ring holds lon,lat,elevation at absolute altitude, so that the flatten shows at its
// height; two make a LineString and one a Point, in the same way. Numbers take the shortest form
// that reads back as the same doubles.
class KmlWriter {
public:
    static std::string write(const std::vector<AreaRecord>& areas, const NumberText& numbers);
};

}  // namespace tl
