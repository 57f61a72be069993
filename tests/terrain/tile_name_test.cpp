#include "terrain/tile_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tl {
namespace {

TEST(TileNameTest, NamesAndCornersGoBothWays) {
    const struct {
        TileCorner corner;
        const char* name;
    } cases[] = {
        {{47, 8}, "N47E008.hgt"},  {{-34, -71}, "S34W071.hgt"}, {{0, 0}, "N00E000.hgt"},
        {{-1, -1}, "S01W001.hgt"}, {{89, 179}, "N89E179.hgt"},  {{-90, -180}, "S90W180.hgt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TileName::of(c.corner), c.name);
        EXPECT_EQ(TileName::parse(c.name), c.corner) << c.name;
    }
    EXPECT_EQ(TileName::parse("n47e008.HGT"), (TileCorner{47, 8}));
}

TEST(TileNameTest, OtherNamesAreNoTiles) {
    for (const char* name : {"", "N47E008", "N47E008.hgt.zip", "N47E08.hgt", "N4AE008.hgt",
                             "X47E008.hgt", "N47N008.hgt", "N90E000.hgt", "N00E180.hgt",
                             "S91W000.hgt", "N00W181.hgt", "N47E008.txt", "N-7E008.hgt"}) {
        EXPECT_EQ(TileName::parse(name), std::nullopt) << name;
    }
}

TEST(TileNameTest, OnlyTheTwoResolutionsHaveASize) {
    EXPECT_EQ(TileName::samplesPerSide(1201u * 1201 * 2), 1201);
    EXPECT_EQ(TileName::samplesPerSide(3601u * 3601 * 2), 3601);
    for (const std::uintmax_t bytes :
         {0u, 1u, 1201u * 1201, 1201u * 1201 * 2 - 1, 1201u * 1201 * 2 + 2, 3601u * 3601 * 2 + 1}) {
        EXPECT_EQ(TileName::samplesPerSide(bytes), std::nullopt) << bytes;
    }
    EXPECT_EQ(TileName::sizeProblem(1000),
              "1000 bytes, not 2884802 (1201 x 1201) or 25934402 (3601 x 3601)");
}

}  // namespace
}  // namespace tl
