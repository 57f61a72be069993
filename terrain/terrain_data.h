#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/ground_settings.h"
#include "terrain/file_mapper.h"
#include "terrain/terrain_survey.h"
#include "terrain/tile_set.h"

namespace tl {

// The terrain tiles of a data folder: its dem/ folder, or the one flatten.ini's dem=PATH names
// (relative to the data folder). The folder is listed when first needed, and again when the
// setting names another.
class TerrainData : public GroundSurvey {
public:
    TerrainData(std::filesystem::path dataFolder, const GroundSettings& settings,
                FileMapper& mapper)
        : dataFolder_(std::move(dataFolder)), settings_(settings), mapper_(mapper) {}

    // The folder the tiles are taken from.
    std::filesystem::path tileFolder() const;

    bool hasTerrain() override { return !tiles().empty(); }
    Ground ground(const std::vector<Point>& vertices) override;
    std::optional<double> edgeStep(const std::vector<Point>& vertices, double elevation) override;

    // Why tiles were refused, one line each.
    const std::vector<std::string>& refusals() { return tiles().refusals(); }

private:
    TileSet& tiles();

    std::filesystem::path dataFolder_;
    const GroundSettings& settings_;
    FileMapper& mapper_;
    std::filesystem::path listed_;
    std::unique_ptr<TileSet> tiles_;
    std::unique_ptr<TerrainSurvey> survey_;
};

}  // namespace tl
