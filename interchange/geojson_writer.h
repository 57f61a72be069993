#pragma once

#include <string>
#include <vector>

#include "areas/area_document.h"
#include "common/number_text.h"

namespace tl {

// The areas as a GeoJSON FeatureCollection: one Feature per area with the properties name and
// elevation_m, its geometry a Polygon whose ring repeats the first vertex at the end, a LineString
// for two vertices, a Point for one and none for an area without vertices. Positions are
// [longitude, latitude] in the shortest form that reads back as the same doubles.
class GeoJsonWriter {
public:
    static std::string write(const std::vector<AreaRecord>& areas, const NumberText& numbers);
};

}  // namespace tl
