#pragma once

#include <vector>

#include "core/ground_survey.h"
#include "terrain/tile_set.h"

namespace tl {

// The ground of areas from a set of terrain tiles.
//  - The ground samples of an area are every tile sample strictly inside it plus the ground at
//    each vertex; a void adds nothing, and a sample on an edge shared by two tiles counts once.
//  - The area is covered when every tile its bounding box reaches is there and usable.
//  - The edge step is the largest |elevation - ground| at points along every edge no farther
//    apart than the finest sample spacing of those tiles, vertices included.
class TerrainSurvey : public GroundSurvey {
public:
    explicit TerrainSurvey(TileSet& tiles) : tiles_(tiles) {}

    bool hasTerrain() override { return !tiles_.empty(); }
    Ground ground(const std::vector<Point>& vertices) override;
    std::optional<double> edgeStep(const std::vector<Point>& vertices, double elevation) override;

    // The median of values (the mean of the two middle ones for an even count); reorders them.
    static double median(std::vector<double>& values);

private:
    // The tiles the bounding box of the vertices reaches; nothing when one is missing.
    std::optional<std::vector<const TerrainTile*>> tilesUnder(const std::vector<Point>& vertices);
    // Adds the samples of a tile strictly inside the polygon.
    static void addInsideSamples(const TerrainTile& tile, const std::vector<Point>& polygon,
                                 std::vector<double>& values);

    TileSet& tiles_;
};

}  // namespace tl
