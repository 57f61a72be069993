#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "terrain/file_mapper.h"
#include "terrain/terrain_tile.h"
#include "terrain/tile_name.h"

namespace tl {

// The terrain tiles of one folder. The folder's names are listed once; a tile is mapped when it
// is first asked for, and a tile that cannot be used is refused once, its reason kept.
class TileSet {
public:
    TileSet(const std::filesystem::path& folder, FileMapper& mapper);

    // Whether the folder holds any file named as a tile.
    bool empty() const { return files_.empty(); }

    // The tile of this corner; nothing when there is none or it was refused.
    const TerrainTile* tile(TileCorner corner);

    // The ground at a point: from the tile it lies in, or, on a tile's south or west edge, from
    // the neighbour that shares that edge.
    std::optional<double> ground(double lat, double lon);

    // Why tiles were refused, one line each, in the order they were asked for.
    const std::vector<std::string>& refusals() const { return refusals_; }

private:
    FileMapper& mapper_;
    std::map<TileCorner, std::filesystem::path> files_;
    std::map<TileCorner, std::unique_ptr<TerrainTile>> opened_;  // null when refused
    std::vector<std::string> refusals_;
};

}  // namespace tl
