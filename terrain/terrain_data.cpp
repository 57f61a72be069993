#include "terrain/terrain_data.h"

namespace tl {

std::filesystem::path TerrainData::tileFolder() const {
    return settings_.demFolder.empty() ? dataFolder_ / "dem"
                                       : dataFolder_ / std::filesystem::path(settings_.demFolder);
}

TileSet& TerrainData::tiles() {
    const std::filesystem::path folder = tileFolder();
    if (!tiles_ || folder != listed_) {
        survey_.reset();
        tiles_ = std::make_unique<TileSet>(folder, mapper_);
        survey_ = std::make_unique<TerrainSurvey>(*tiles_);
        listed_ = folder;
    }
    return *tiles_;
}

GroundSurvey::Ground TerrainData::ground(const std::vector<Point>& vertices) {
    tiles();
    return survey_->ground(vertices);
}

std::optional<double> TerrainData::edgeStep(const std::vector<Point>& vertices, double elevation) {
    tiles();
    return survey_->edgeStep(vertices, elevation);
}

}  // namespace tl
