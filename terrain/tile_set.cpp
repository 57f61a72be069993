#include "terrain/tile_set.h"

#include <cmath>
#include <system_error>

#include "terrain/terrain_error.h"

namespace tl {

TileSet::TileSet(const std::filesystem::path& folder, FileMapper& mapper) : mapper_(mapper) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& file = it->path();
        if (const auto corner = TileName::parse(file.filename().string())) {
            files_.emplace(*corner, file);
        }
    }
}

const TerrainTile* TileSet::tile(TileCorner corner) {
    if (const auto opened = opened_.find(corner); opened != opened_.end()) {
        return opened->second.get();
    }
    const auto file = files_.find(corner);
    if (file == files_.end()) {
        return nullptr;
    }
    auto& slot = opened_[corner];
    const std::string name = file->second.string();
    try {
        std::error_code error;
        if (std::filesystem::is_directory(file->second, error)) {
            throw TerrainError(name + ": a folder, not a terrain tile");
        }
        // The size is checked before the file is mapped, so that no other file is.
        const std::uintmax_t size = std::filesystem::file_size(file->second, error);
        if (error) {
            throw TerrainError(name + ": " + error.message());
        }
        if (!TileName::samplesPerSide(size)) {
            throw TerrainError(name + ": " + TileName::sizeProblem(size));
        }
        slot = std::make_unique<TerrainTile>(corner, mapper_.map(file->second), name);
    } catch (const TerrainError& refused) {
        refusals_.emplace_back(refused.what());
    }
    return slot.get();
}

std::optional<double> TileSet::ground(double lat, double lon) {
    const double south = std::floor(lat);
    const double west = std::floor(lon);
    // A point on a south or west edge lies in the neighbour too, on its north or east edge.
    for (const int dLat : {0, -1}) {
        for (const int dLon : {0, -1}) {
            if ((dLat != 0 && lat != south) || (dLon != 0 && lon != west)) {
                continue;
            }
            const TileCorner corner{static_cast<int>(south) + dLat, static_cast<int>(west) + dLon};
            if (const TerrainTile* found = tile(corner)) {
                return found->ground(lat, lon);
            }
        }
    }
    return std::nullopt;
}

}  // namespace tl
