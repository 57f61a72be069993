#pragma once

#include <cstddef>
#include <string_view>

#include "interchange/foreign_file.h"
#include "interchange/geojson_document.h"

namespace tl {

// The areas of a GeoJSON FeatureCollection or Feature: each Polygon's outer ring, each polygon of
// a MultiPolygon, each closed LineString, in GeometryCollections too. Points, open lines and
// features without a geometry are refused; holes are passed over with a warning. A feature's name
// is the first of its properties name, Name, NAME and title that is not empty.
class GeoJsonReader {
public:
    // Deeper nesting is refused before it is built.
    static constexpr std::size_t maxDepth = GeoJsonDocument::maxDepth;

    // Throws InterchangeError, naming the line and column, for text that is not GeoJSON of
    // features; a feature that gives no area is refused on its own.
    static ForeignFile read(std::string_view text);
};

}  // namespace tl
