#include "checks/ground_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "checks/pre_build_check.h"
#include "terrain/system_file_mapper.h"
#include "terrain/terrain_survey.h"
#include "tests/support/temp_folder.h"
#include "tests/support/terrain_tiles.h"

namespace tl {
namespace {

using test::TempFolder;

// Ground at 500 m over 47 N 8 E, rising to 530 m on the tile's eastern twentieth.
class GroundCheckTest : public ::testing::Test {
protected:
    GroundCheckTest() {
        test::writeTile(temp / "N47E008.hgt", 1201, [](int, int column) {
            return static_cast<std::int16_t>(column >= 1140 ? 530 : 500);
        });
        tiles = std::make_unique<TileSet>(temp.path(), mapper);
        survey = std::make_shared<TerrainSurvey>(*tiles);
    }

    GroundCheck check(double tolerance, char mark = '.') {
        return GroundCheck(survey, tolerance, NumberText(mark));
    }

    TempFolder temp;
    SystemFileMapper mapper;
    std::unique_ptr<TileSet> tiles;  // listed once the tile is written
    std::shared_ptr<TerrainSurvey> survey;
};

const char* const areas =
    "\r\n#Flat\r\n512.5\r\n47.5 8.5\r\n47.5 8.51\r\n47.51 8.51\r\n47.51 8.5\r\n"
    "\r\n#Close\r\n509\r\n47.5 8.5\r\n47.5 8.51\r\n47.51 8.51\r\n"
    "\r\n#Edge\r\n530\r\n47.5 8.94\r\n47.5 8.96\r\n47.51 8.96\r\n47.51 8.94\r\n"
    "\r\n#Away\r\n100\r\n46.5 8.5\r\n46.5 8.51\r\n46.51 8.51\r\n";

TEST_F(GroundCheckTest, AreasFartherThanTheToleranceFromTheMedianAreOffGround) {
    const auto problems = check(10).check(AreaDocument::parse(areas, NumberText()));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].text(),
              "flatten.txt:2: area 'Flat': off-ground: elevation 512.5 m is 12.5 m off the "
              "ground's median of 500.0 m; its edges step up to 12.5 m");
}

TEST_F(GroundCheckTest, ToleranceDecidesAndZeroTurnsTheCheckOff) {
    const AreaDocument document = AreaDocument::parse(areas, NumberText());
    const struct {
        double tolerance;
        std::vector<std::string> names;
    } cases[] = {{20, {}}, {12.5, {}}, {12.4, {"Flat"}}, {5, {"Flat", "Close"}}, {0, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tolerance);
        std::vector<std::string> names;
        for (const AreaProblem& problem : check(c.tolerance).check(document)) {
            names.push_back(problem.areaName);
        }
        EXPECT_EQ(names, c.names);
    }
}

// The median is of the ground under the area; the step also sees the slope at its edge.
TEST_F(GroundCheckTest, StepNamesTheLargestDifferenceAlongTheEdges) {
    const std::string text =
        "\r\n#Cliff\r\n470\r\n47.5 8.9\r\n47.5 8.951\r\n47.51 8.951\r\n47.51 8.9\r\n";
    const auto problems = check(10).check(AreaDocument::parse(text, NumberText()));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].explanation,
              "elevation 470.0 m is 30.0 m off the ground's median of 500.0 m; its edges step up "
              "to 60.0 m");
}

TEST_F(GroundCheckTest, ElevationsReadWithTheRegionalMarkAndUnreadableOnesAreLeftAlone) {
    const std::string text =
        "\r\n#Comma\r\n520,5\r\n47.5 8.5\r\n47.5 8.51\r\n47.51 8.51\r\n"
        "\r\n#Word\r\nhigh\r\n47.5 8.5\r\n47.5 8.51\r\n47.51 8.51\r\n";
    // The vertices are in default number text; the elevation as the user's settings write it.
    const auto problems = check(10, ',').check(AreaDocument::parse(text, NumberText()));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].areaName, "Comma");
    EXPECT_NE(problems[0].explanation.find("elevation 520.5 m is 20.5 m off"), std::string::npos);
}

TEST_F(GroundCheckTest, OffGroundFollowsEachAreasOwnProblemsBeforeTheBuild) {
    temp.write("flatten.txt",
               "\r\n#Pair\r\n600\r\n47.5 8.5\r\n47.5 8.51\r\n"
               "\r\n#Flat\r\n512.5\r\n47.5 8.5\r\n47.5 8.51\r\n47.51 8.51\r\n47.51 8.5\r\n");
    const GroundCheck ground = check(10);
    std::vector<std::string> kinds;
    for (const AreaProblem& problem :
         PreBuildCheck::problems(temp / "flatten.txt", NumberText(), &ground)) {
        kinds.push_back(problem.areaName + " " + problem.kind);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"Pair too-few-vertices", "Pair off-ground",
                                               "Flat off-ground"}));
}

}  // namespace
}  // namespace tl
