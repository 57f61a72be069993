#include "interchange/ground_elevation.h"

namespace tl {

std::vector<std::string> takeGroundElevations(ForeignFile& file, GroundSurvey& survey) {
    std::vector<std::string> warnings;
    for (ForeignFile::Area& area : file.areas) {
        if (area.elevation) {
            continue;
        }
        std::vector<GroundSurvey::Point> vertices;
        for (const ForeignFile::Position& position : area.positions) {
            vertices.push_back({position.lat, position.lon});
        }
        const GroundSurvey::Ground ground = survey.ground(vertices);
        if (ground.coverage == GroundSurvey::Coverage::Covered) {
            area.elevation = ground.figures.suggested;
        } else {
            warnings.push_back(ForeignFile::label(area.kind, area.number, area.name) +
                               ": no ground elevation, " +
                               (ground.coverage == GroundSurvey::Coverage::Outside
                                    ? "it lies (partly) outside the terrain data"
                                    : "the terrain data has voids only under it"));
        }
    }
    return warnings;
}

}  // namespace tl
