// A terrain tile's name and bytes: the name as TileSet takes it from a folder, the bytes as
// TerrainTile takes them from the mapping. The input is a file name, a line end, then the bytes.
// Bytes of no tile's size must be refused naming the file; to reach the reading of samples, the
// bytes are also laid over a whole 3-arc-second tile, and the ground is taken at points the input
// gives.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "terrain/terrain_error.h"
#include "terrain/terrain_tile.h"
#include "terrain/tile_name.h"

using tl::fuzz::check;

namespace {

// Bytes held in memory as if mapped.
class MemoryFile : public tl::MappedFile {
public:
    explicit MemoryFile(std::span<const std::byte> bytes) : bytes_(bytes) {}
    std::span<const std::byte> bytes() const override { return bytes_; }

private:
    std::span<const std::byte> bytes_;
};

void checkName(std::string_view name) {
    const auto corner = tl::TileName::parse(name);
    if (!corner) {
        return;
    }
    check(corner->lat >= -90 && corner->lat <= 89 && corner->lon >= -180 && corner->lon <= 179,
          "a tile's corner lies on the globe");
    const std::string written = tl::TileName::of(*corner);
    check(tl::TileName::parse(written) == corner, "a corner's name reads back as the corner");
    check(written.size() == name.size(), "a tile name has one length");
}

void checkSize(std::string_view name, std::span<const std::byte> bytes) {
    const auto side = tl::TileName::samplesPerSide(bytes.size());
    try {
        const tl::TerrainTile tile({47, 8}, std::make_unique<MemoryFile>(bytes), std::string(name));
        check(side.has_value(), "a tile of no tile's size is refused");
    } catch (const tl::TerrainError& refused) {
        check(!side, "a tile of a tile's size is taken");
        // The text stops at a NUL in the name, as a system's file names never hold one.
        const std::string_view shown = name.substr(0, name.find('\0'));
        check(std::string_view(refused.what()).starts_with(shown), "a refusal names the file");
    }
}

// The bytes repeated over a whole 1201 x 1201 tile; the ground at points the bytes give stays
// within the range of 16-bit samples, and a point on a sample is that sample.
void checkGround(std::span<const std::byte> bytes) {
    constexpr int side = 1201;
    static std::vector<std::byte> tileBytes(static_cast<std::size_t>(side) * side * 2);
    if (bytes.empty()) {
        return;
    }
    // The bytes once, then the filled part copied after itself until the tile is full.
    std::size_t filled = std::min(bytes.size(), tileBytes.size());
    std::memcpy(tileBytes.data(), bytes.data(), filled);
    while (filled < tileBytes.size()) {
        const std::size_t more = std::min(filled, tileBytes.size() - filled);
        std::memcpy(tileBytes.data() + filled, tileBytes.data(), more);
        filled += more;
    }
    const tl::TerrainTile tile({-34, -71}, std::make_unique<MemoryFile>(tileBytes), "S34W071.hgt");
    for (std::size_t i = 0; i + 4 <= bytes.size() && i < 64; i += 4) {
        const auto value = [&](std::size_t at) {
            return static_cast<double>((static_cast<unsigned>(bytes[at]) << 8) |
                                       static_cast<unsigned>(bytes[at + 1]));
        };
        // Points over the tile and a little beyond its edges.
        const double lat = -34.01 + value(i) / 65535.0 * 1.02;
        const double lon = -71.01 + value(i + 2) / 65535.0 * 1.02;
        if (const auto ground = tile.ground(lat, lon)) {
            check(std::isfinite(*ground) && *ground >= -32768 && *ground <= 32767,
                  "the ground lies within the samples' range");
        }
        const int row = static_cast<int>(value(i)) % side;
        const int column = static_cast<int>(value(i + 2)) % side;
        const auto sample = tile.sample(row, column);
        const auto ground = tile.ground(tile.rowLat(row), tile.columnLon(column));
        check(sample.has_value() == ground.has_value() && (!sample || *ground == *sample),
              "the ground on a sample is the sample");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = tl::fuzz::textOf(data, size);
    const std::size_t end = std::min(input.find('\n'), input.size());
    const std::string_view name = input.substr(0, end);
    const std::span<const std::byte> bytes(
        reinterpret_cast<const std::byte*>(data) + std::min(end + 1, size),
        size - std::min(end + 1, size));
    checkName(name);
    checkSize(name, bytes);
    checkGround(bytes);
    return 0;
}
