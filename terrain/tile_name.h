#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tl {

// The south-west corner of a 1 x 1 degree terrain tile, in whole degrees.
struct TileCorner {
    int lat = 0;
    int lon = 0;

    friend bool operator==(const TileCorner&, const TileCorner&) = default;
    friend auto operator<=>(const TileCorner&, const TileCorner&) = default;
};

// How terrain tiles are named and sized: "N47E008.hgt" holds the tile whose south-west corner is
// 47 N 8 E, as 1201 x 1201 (3 arc-seconds) or 3601 x 3601 (1 arc-second) big-endian 16-bit samples.
class TileName {
public:
    static constexpr std::int64_t bytesPerSample = 2;

    // "N47E008.hgt", "S34W071.hgt".
    static std::string of(TileCorner corner);
    // The corner a file name names, upper or lower case; nothing for any other name.
    static std::optional<TileCorner> parse(std::string_view fileName);
    // The samples a side of a tile of this many bytes; nothing for any other size.
    static std::optional<int> samplesPerSide(std::uintmax_t bytes);
    // What a refused size is told: "1000 bytes, not 2884802 (1201 x 1201) or 25934402 (3601 x
    // 3601)".
    static std::string sizeProblem(std::uintmax_t bytes);
};

}  // namespace tl
