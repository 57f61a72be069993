#include "terrain/terrain_survey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "terrain/system_file_mapper.h"
#include "terrain/terrain_error.h"
#include "tests/support/temp_folder.h"
#include "tests/support/terrain_tiles.h"

namespace tl {
namespace {

using test::TempFolder;
using test::writeFlatTile;
using test::writeTile;
using Points = std::vector<GroundSurvey::Point>;

// Counts the files mapped, so that tests see which tiles were opened.
class CountingMapper : public FileMapper {
public:
    std::unique_ptr<MappedFile> map(const std::filesystem::path& file) override {
        mapped.push_back(file.filename().string());
        return system_.map(file);
    }
    std::vector<std::string> mapped;

private:
    SystemFileMapper system_;
};

// A rectangle, counter-clockwise, its corners given in samples of `side` from the tile corner
// (lat0, lon0): rows up from the south edge, columns east from the west edge.
Points rectangle(int lat0, int lon0, int side, double south, double west, double north,
                 double east) {
    const double s = 1.0 / (side - 1);
    return {{lat0 + south * s, lon0 + west * s},
            {lat0 + south * s, lon0 + east * s},
            {lat0 + north * s, lon0 + east * s},
            {lat0 + north * s, lon0 + west * s}};
}

struct Survey {
    explicit Survey(const TempFolder& folder) : tiles(folder.path(), mapper), survey(tiles) {}
    CountingMapper mapper;
    TileSet tiles;
    TerrainSurvey survey;
};

TEST(TerrainSurveyTest, MedianOfOddAndEvenCounts) {
    const struct {
        std::vector<double> values;
        double median;
    } cases[] = {{{5}, 5}, {{3, 1, 2}, 2}, {{4, 1, 3, 2}, 2.5}, {{7, 7, 1, 9, 9, 9}, 8}};
    for (auto c : cases) {
        EXPECT_EQ(TerrainSurvey::median(c.values), c.median);
    }
}

// A slope rising one metre a column eastwards: the ground is the column, wherever it is taken,
// in both resolutions.
TEST(TerrainSurveyTest, SlopeGivesTheDefinedFiguresAtBothResolutions) {
    for (const int side : {1201, 3601}) {
        SCOPED_TRACE(side);
        TempFolder folder;
        writeTile(folder / "N47E008.hgt", side,
                  [](int, int column) { return static_cast<std::int16_t>(column); });
        Survey s(folder);
        const double spacing = 1.0 / (side - 1);
        EXPECT_NEAR(*s.tiles.ground(47.5, 8 + 10.25 * spacing), 10.25, 1e-6);
        EXPECT_NEAR(*s.tiles.ground(48, 9), side - 1, 1e-6);  // the north-east corner

        // Columns 11 to 20 strictly inside, on rows 101 to 104, and vertices on 10.5 and 20.5.
        const Points area = rectangle(47, 8, side, 100.5, 10.5, 104.5, 20.5);
        const auto ground = s.survey.ground(area);
        ASSERT_EQ(ground.coverage, GroundSurvey::Coverage::Covered);
        EXPECT_EQ(ground.figures.samples, 4u * 10 + 4);
        EXPECT_NEAR(ground.figures.minimum, 10.5, 1e-6);
        EXPECT_NEAR(ground.figures.maximum, 20.5, 1e-6);
        EXPECT_NEAR(ground.figures.median, 15.5, 1e-6);
        EXPECT_NEAR(ground.figures.suggested, 15.5, 1e-9);
        EXPECT_NEAR(*s.survey.edgeStep(area, 0), 20.5, 1e-6);
        EXPECT_NEAR(*s.survey.edgeStep(area, 15), 5.5, 1e-6);
    }
}

TEST(TerrainSurveyTest, SamplesOnTheAreaEdgeAreNotInside) {
    TempFolder folder;
    writeTile(folder / "N47E008.hgt", 1201,
              [](int, int column) { return static_cast<std::int16_t>(column); });
    Survey s(folder);
    // Corners on samples: rows 101 to 103 and columns 11 to 19 inside, the rest on the edges.
    const auto ground = s.survey.ground(rectangle(47, 8, 1201, 100, 10, 104, 20));
    EXPECT_EQ(ground.figures.samples, 3u * 9 + 4);
    EXPECT_NEAR(ground.figures.minimum, 10, 1e-9);
}

// A pit of one sample in a plane: in the minimum, not in the median; the edges far from it see
// none of it, an edge through it does.
TEST(TerrainSurveyTest, PitShowsInTheMinimumAndOnTheEdgeThroughIt) {
    TempFolder folder;
    writeTile(folder / "N47E008.hgt", 1201, [](int row, int column) {
        return static_cast<std::int16_t>(row == 600 && column == 600 ? 40 : 100);
    });
    Survey s(folder);
    const Points around = rectangle(47, 8, 1201, 590.5, 590.5, 610.5, 610.5);
    const auto ground = s.survey.ground(around);
    EXPECT_EQ(ground.figures.minimum, 40);
    EXPECT_NEAR(ground.figures.median, 100, 1e-9);
    EXPECT_NEAR(ground.figures.maximum, 100, 1e-9);
    EXPECT_NEAR(*s.survey.edgeStep(around, 100), 0, 1e-9);

    // An edge 40 samples long through the pit: its vertices stand on the plane, the points
    // between them find the pit.
    const Points across = rectangle(47, 8, 1201, 600, 580, 610, 620);
    EXPECT_GE(*s.survey.edgeStep(across, 100), 30);
}

TEST(TerrainSurveyTest, VoidsAddNothingAndAVoidAroundAPointLeavesItWithoutGround) {
    TempFolder folder;
    writeTile(folder / "N47E008.hgt", 1201, [](int row, int column) {
        const bool hole = row >= 100 && row <= 110 && column >= 100 && column <= 110;
        return static_cast<std::int16_t>(hole ? -32768 : 7);
    });
    Survey s(folder);
    EXPECT_EQ(s.tiles.ground(47 + 1100.0 / 1200, 8 + 105.0 / 1200), std::nullopt);
    // Half-way between the hole's last row and the next: a void weighs in.
    EXPECT_EQ(s.tiles.ground(47 + 1089.5 / 1200, 8 + 105.0 / 1200), std::nullopt);
    // On a good sample beside the hole: the void weighs nothing.
    EXPECT_NEAR(*s.tiles.ground(47 + 1095.0 / 1200, 8 + 111.0 / 1200), 7, 1e-9);

    // Rows 100 to 110 from the north are 1090 to 1100 from the south.
    const auto inHole = s.survey.ground(rectangle(47, 8, 1201, 1092.5, 102.5, 1096.5, 106.5));
    EXPECT_EQ(inHole.coverage, GroundSurvey::Coverage::Void);

    const auto partly = s.survey.ground(rectangle(47, 8, 1201, 1094.5, 104.5, 1120.5, 130.5));
    ASSERT_EQ(partly.coverage, GroundSurvey::Coverage::Covered);
    EXPECT_NEAR(partly.figures.minimum, 7, 1e-9);
    EXPECT_NEAR(partly.figures.maximum, 7, 1e-9);
    EXPECT_LT(partly.figures.samples, 26u * 26);
}

// Four tiles of one slope across their shared edges: the corner's rows and columns count once.
TEST(TerrainSurveyTest, AreaAcrossFourTilesCountsTheSharedEdgesOnce) {
    TempFolder folder;
    for (const int lat : {47, 48}) {
        for (const int lon : {8, 9}) {
            // Metres: the global column plus twice the global row counted from the south.
            writeTile(folder / TileName::of({lat, lon}), 1201, [lat, lon](int row, int column) {
                const int fromSouth = (lat - 47) * 1200 + 1200 - row;
                const int east = (lon - 8) * 1200 + column;
                return static_cast<std::int16_t>(east + 2 * fromSouth);
            });
        }
    }
    Survey s(folder);
    // 2.5 samples each way around 48 N 9 E: 5 x 5 samples inside and 4 vertices.
    const double half = 2.5 / 1200;
    const Points area{
        {48 - half, 9 - half}, {48 - half, 9 + half}, {48 + half, 9 + half}, {48 + half, 9 - half}};
    const auto ground = s.survey.ground(area);
    ASSERT_EQ(ground.coverage, GroundSurvey::Coverage::Covered);
    EXPECT_EQ(ground.figures.samples, 25u + 4);
    const double corner = 1200 + 2 * 1200;
    EXPECT_NEAR(ground.figures.median, corner, 1e-6);
    EXPECT_NEAR(ground.figures.minimum, corner - 3 * 2.5, 1e-6);
    EXPECT_NEAR(ground.figures.maximum, corner + 3 * 2.5, 1e-6);
    EXPECT_EQ(s.mapper.mapped.size(), 4u);
}

// The shared edge rows of neighbouring tiles: a point on one is found whichever of the two
// tiles is there.
TEST(TerrainSurveyTest, PointOnASharedEdgeIsFoundInEitherNeighbour) {
    TempFolder south;
    writeFlatTile(south / "N47E008.hgt", 1201, 300);
    Survey fromSouth(south);
    EXPECT_NEAR(*fromSouth.tiles.ground(48, 8.5), 300, 1e-9);  // its north row
    EXPECT_NEAR(*fromSouth.tiles.ground(48, 9), 300, 1e-9);    // its north-east corner
    EXPECT_EQ(fromSouth.tiles.ground(48.001, 8.5), std::nullopt);

    TempFolder north;
    writeFlatTile(north / "N48E008.hgt", 3601, 300);
    Survey fromNorth(north);
    EXPECT_NEAR(*fromNorth.tiles.ground(48, 8.5), 300, 1e-9);  // its south row
    EXPECT_EQ(fromNorth.tiles.ground(47.999, 8.5), std::nullopt);
}

TEST(TerrainSurveyTest, TilesAreMappedWhenFirstNeededAndOnce) {
    TempFolder folder;
    writeFlatTile(folder / "N47E008.hgt", 1201, 10);
    writeFlatTile(folder / "N47E009.hgt", 1201, 20);
    Survey s(folder);
    EXPECT_TRUE(s.survey.hasTerrain());
    EXPECT_TRUE(s.mapper.mapped.empty());
    const Points area = rectangle(47, 9, 1201, 10.5, 10.5, 20.5, 20.5);
    EXPECT_NEAR(s.survey.ground(area).figures.median, 20, 1e-9);
    EXPECT_NEAR(s.survey.ground(area).figures.median, 20, 1e-9);
    EXPECT_EQ(s.mapper.mapped, std::vector<std::string>{"N47E009.hgt"});
}

TEST(TerrainSurveyTest, AreaWhereATileIsMissingIsOutside) {
    TempFolder folder;
    writeFlatTile(folder / "N47E008.hgt", 1201, 10);
    Survey s(folder);
    // Reaching 0.001 degrees into the missing tile to the east.
    const Points area{{47.5, 8.99}, {47.5, 9.001}, {47.51, 9.001}, {47.51, 8.99}};
    EXPECT_EQ(s.survey.ground(area).coverage, GroundSurvey::Coverage::Outside);
    // Reaching the shared edge only stays covered.
    const Points toEdge{{47.5, 8.99}, {47.5, 9}, {47.51, 9}, {47.51, 8.99}};
    EXPECT_EQ(s.survey.ground(toEdge).coverage, GroundSurvey::Coverage::Covered);
    EXPECT_TRUE(s.tiles.refusals().empty());
}

TEST(TerrainSurveyTest, UnusableTilesAreRefusedWithTheirNames) {
    TempFolder folder;
    folder.write("N47E008.hgt", std::string(1000, '\0'));
    std::filesystem::create_directory(folder / "N47E009.hgt");
    writeFlatTile(folder / "N47E010.hgt", 1201, 10);
    folder.write("readme.txt", "not a tile");
    Survey s(folder);
    const Points area = rectangle(47, 8, 1201, 10.5, 10.5, 20.5, 20.5);
    EXPECT_EQ(s.survey.ground(area).coverage, GroundSurvey::Coverage::Outside);
    EXPECT_EQ(s.survey.ground(rectangle(47, 9, 1201, 10.5, 10.5, 20.5, 20.5)).coverage,
              GroundSurvey::Coverage::Outside);
    EXPECT_EQ(s.survey.ground(rectangle(47, 10, 1201, 10.5, 10.5, 20.5, 20.5)).coverage,
              GroundSurvey::Coverage::Covered);
    ASSERT_EQ(s.tiles.refusals().size(), 2u);
    EXPECT_EQ(s.tiles.refusals()[0],
              (folder / "N47E008.hgt").string() +
                  ": 1000 bytes, not 2884802 (1201 x 1201) or 25934402 (3601 x 3601)");
    EXPECT_EQ(s.tiles.refusals()[1],
              (folder / "N47E009.hgt").string() + ": a folder, not a terrain tile");
    // Neither wrong file was mapped, and a refused tile is not tried again.
    EXPECT_EQ(s.mapper.mapped, std::vector<std::string>{"N47E010.hgt"});
    s.survey.ground(area);
    EXPECT_EQ(s.tiles.refusals().size(), 2u);
}

TEST(TerrainSurveyTest, NoTerrainWithoutTileNames) {
    TempFolder folder;
    folder.write("N47E008.txt", "");
    EXPECT_FALSE(Survey(folder).survey.hasTerrain());
    CountingMapper mapper;
    EXPECT_TRUE(TileSet(folder / "missing", mapper).empty());
}

TEST(TerrainSurveyTest, MapperRefusesWhatItCannotMap) {
    TempFolder folder;
    SystemFileMapper mapper;
    EXPECT_THROW(mapper.map(folder / "missing.hgt"), TerrainError);
    folder.write("empty.hgt", "");
    EXPECT_THROW(mapper.map(folder / "empty.hgt"), TerrainError);
    folder.write("two.hgt", "ab");
    const auto mapped = mapper.map(folder / "two.hgt");
    ASSERT_EQ(mapped->bytes().size(), 2u);
    EXPECT_EQ(mapped->bytes()[1], std::byte{'b'});
}

}  // namespace
}  // namespace tl
