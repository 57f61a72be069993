#include "terrain/terrain_tile.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "terrain/terrain_error.h"

namespace tl {

namespace {

constexpr double onSample = 1e-6;

void snapToSample(int& index, double& fraction) {
    if (fraction < onSample) {
        fraction = 0;
    } else if (fraction > 1 - onSample) {
        ++index;
        fraction = 0;
    }
}

}  // namespace

TerrainTile::TerrainTile(TileCorner corner, std::unique_ptr<MappedFile> file,
                         const std::string& name)
    : corner_(corner), file_(std::move(file)) {
    const auto bytes = file_->bytes();
    const auto side = TileName::samplesPerSide(bytes.size());
    if (!side) {
        throw TerrainError(name + ": " + TileName::sizeProblem(bytes.size()));
    }
    side_ = *side;
    samples_ = reinterpret_cast<const unsigned char*>(bytes.data());
}

std::optional<double> TerrainTile::sample(int row, int column) const {
    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(side_) +
                            static_cast<std::size_t>(column)) *
                           TileName::bytesPerSample;
    const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(
        (static_cast<unsigned>(samples_[at]) << 8) | static_cast<unsigned>(samples_[at + 1])));
    if (value == voidSample) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> TerrainTile::ground(double lat, double lon) const {
    const double last = side_ - 1;
    const double y = std::clamp((corner_.lat + 1 - lat) * last, 0.0, last);
    const double x = std::clamp((lon - corner_.lon) * last, 0.0, last);
    int row = std::min(static_cast<int>(y), side_ - 2);
    int column = std::min(static_cast<int>(x), side_ - 2);
    double fy = y - row;
    double fx = x - column;
    // A point within a millionth of a spacing of a sample's row or column is on it, so that
    // rounding never lets a void beside it weigh in.
    snapToSample(row, fy);
    snapToSample(column, fx);
    const std::array<double, 4> weights{(1 - fy) * (1 - fx), (1 - fy) * fx, fy * (1 - fx), fy * fx};
    double value = 0;
    for (int i = 0; i < 4; ++i) {
        if (weights[i] == 0) {
            continue;
        }
        const auto s = sample(row + i / 2, column + i % 2);
        if (!s) {
            return std::nullopt;
        }
        value += weights[i] * *s;
    }
    return value;
}

}  // namespace tl
