#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "terrain/file_mapper.h"
#include "terrain/tile_name.h"

namespace tl {

// One mapped terrain tile: n x n signed 16-bit big-endian samples in metres, rows from north to
// south. The sample at row r, column c lies at lat0 + 1 - r/(n-1), lon0 + c/(n-1); the outer rows
// and columns are shared with the neighbouring tiles.
class TerrainTile {
public:
    static constexpr std::int16_t voidSample = -32768;

    // Throws TerrainError, naming `name`, when the mapped bytes are no tile's size.
    TerrainTile(TileCorner corner, std::unique_ptr<MappedFile> file, const std::string& name);

    TileCorner corner() const { return corner_; }
    int samplesPerSide() const { return side_; }
    // Degrees between two neighbouring samples.
    double spacing() const { return 1.0 / (side_ - 1); }

    double rowLat(int row) const { return corner_.lat + 1 - row * spacing(); }
    double columnLon(int column) const { return corner_.lon + column * spacing(); }

    // The sample in metres; nothing for a void.
    std::optional<double> sample(int row, int column) const;

    // The bilinear value of the samples around a point of the tile (taken to its nearest edge
    // when outside); nothing when a sample that weighs in is a void. A point on a sample is that
    // sample.
    std::optional<double> ground(double lat, double lon) const;

private:
    TileCorner corner_;
    std::unique_ptr<MappedFile> file_;
    const unsigned char* samples_ = nullptr;
    int side_ = 0;
};

}  // namespace tl
