#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// The areas that a GeoJSON or KML file holds, as its reader found them, before the import's checks.
class ForeignFile {
public:
    struct Position {
        double lat = 0;
        double lon = 0;
    };

    // One area: a polygon's outer ring, a line or a point of a feature.
    struct Area {
        std::string feature;  // how messages name it: feature 3 "Apron"
        std::string name;
        std::optional<double> elevation;  // from the properties, else the ring's absolute altitude
        std::vector<Position> positions;  // in file order, the closing repeat of the first dropped
    };

    // One outer ring, line or point of a feature, as its reader took it from the file.
    struct Part {
        std::vector<Position> positions;
        std::optional<double> altitude;  // the one altitude of a ring held at absolute altitudes
    };

    // Adds a feature's parts as areas, in order. A feature of several parts gives the areas
    // "name-1", "name-2", ... so that each builds files of its own. `kind` and `number` name the
    // feature in messages ("feature", 3); the holes left out of its polygons are a warning.
    void addFeature(std::string_view kind, std::size_t number, const std::string& name,
                    std::optional<double> elevation, std::vector<Part> parts, std::size_t holes);
    void refuse(std::string_view kind, std::size_t number, std::string_view name,
                std::string_view why);

    std::vector<Area> areas;
    std::vector<std::string> refusals;  // features that give no area, one line each
    std::vector<std::string> warnings;  // what was passed over, such as holes
};

}  // namespace tl
