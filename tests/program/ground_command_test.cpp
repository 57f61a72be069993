#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areas/area_document.h"
#include "program/program_command_line.h"
#include "tests/support/command_line_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/terrain_tiles.h"

namespace tl {
namespace {

// Ground at 500 m over 47 N 8 E, one sample of it (the pit) 60 m deep.
class GroundCommandTest : public ::testing::Test {
protected:
    using Run = test::CommandLineRun;

    GroundCommandTest() {
        std::filesystem::create_directory(temp / "dem");
        test::writeTile(temp / "dem" / "N47E008.hgt", 1201, [](int row, int column) {
            return static_cast<std::int16_t>(row == 590 && column == 606 ? 440 : 500);
        });
    }

    Run run(const std::vector<std::string>& args) {
        return Run::of([&](std::ostream& out, std::ostream& err) {
            return runProgramCommandLine(args, ProgramFolder(temp.path()), out, err);
        });
    }

    test::TempFolder temp;
};

const char* const header =
    "name\televation\tground_min\tground_median\tground_max\tedge_step\tsuggested\n";
const char* const flat = "\r\n#Apron\r\n512.5\r\n47.5 8.5\r\n47.5 8.51\r\n47.51 8.51\r\n";
const char* const overPit =
    "\r\n#Pit\r\n500\r\n47.5 8.5\r\n47.5 8.51\r\n47.51 8.51\r\n47.51 8.5\r\n";
const char* const away = "\r\n#Away\r\n300\r\n46.5 8.5\r\n46.5 8.51\r\n46.51 8.51\r\n";

TEST_F(GroundCommandTest, PrintsTheFiguresOfEveryArea) {
    temp.write("flatten.txt", std::string(flat) + overPit);
    const Run result = run({"--ground"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, std::string(header) +
                              "Apron\t512.5\t500.0\t500.0\t500.0\t12.5\t500.0\n"
                              "Pit\t500.0\t440.0\t500.0\t500.0\t0.0\t500.0\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(GroundCommandTest, AnAreaOutsideTheTilesIsSaidAndFailsTheRun) {
    temp.write("flatten.txt", std::string(away) + flat);
    const Run result = run({"--ground", temp.path().string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, std::string(header) +
                              "Away\t300.0\toutside the terrain data\n"
                              "Apron\t512.5\t500.0\t500.0\t500.0\t12.5\t500.0\n");
}

TEST_F(GroundCommandTest, TilesFromTheFolderThatFlattenIniNames) {
    temp.write("flatten.txt", flat);
    std::filesystem::rename(temp / "dem", temp / "srtm");
    EXPECT_EQ(run({"--ground"}).status, 3);
    temp.write("flatten.ini", "dem=srtm\r\n");
    EXPECT_EQ(run({"--ground"}).status, 0);
    temp.write("flatten.ini", "dem=" + (temp / "srtm").string() + "\r\n");
    EXPECT_EQ(run({"--ground"}).status, 0);
}

TEST_F(GroundCommandTest, WithoutTilesOrAreasNothingIsPrinted) {
    temp.write("flatten.txt", flat);
    std::filesystem::remove_all(temp / "dem");
    const Run noTiles = run({"--ground"});
    EXPECT_EQ(noTiles.status, 3);
    EXPECT_EQ(noTiles.out, "");
    EXPECT_EQ(noTiles.err,
              "terralevel: no terrain tiles (.hgt) in " + (temp / "dem").string() + "\n");

    std::filesystem::create_directory(temp / "dem");
    test::writeFlatTile(temp / "dem" / "N47E008.hgt", 1201, 500);
    std::filesystem::remove(temp / "flatten.txt");
    const Run noAreas = run({"--ground"});
    EXPECT_EQ(noAreas.status, 3);
    EXPECT_EQ(noAreas.out, "");
    EXPECT_NE(noAreas.err.find("flatten.txt"), std::string::npos);

    EXPECT_EQ(run({"--ground", "a", "b"}).status, 2);
}

TEST_F(GroundCommandTest, ARefusedTileIsNamedAndItsAreasAreOutside) {
    temp.write("flatten.txt", flat);
    temp.write("dem/N47E008.hgt", "short");
    const Run result = run({"--ground"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, std::string(header) + "Apron\t512.5\toutside the terrain data\n");
    EXPECT_EQ(result.err,
              "terralevel: terrain tile refused: " + (temp / "dem" / "N47E008.hgt").string() +
                  ": 5 bytes, not 2884802 (1201 x 1201) or 25934402 (3601 x 3601)\n");
}

TEST_F(GroundCommandTest, CheckWarnsOfAnAreaOffTheGroundByTheTolerance) {
    temp.write("flatten.txt", std::string(flat) + away);
    const Run result = run({"--check"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "flatten.txt:2: area 'Apron': off-ground: elevation 512.5 m is 12.5 m off the "
              "ground's median of 500.0 m; its edges step up to 12.5 m\n");

    temp.write("flatten.ini", "ground_tolerance=15\r\n");
    EXPECT_EQ(run({"--check"}).status, 0);
    temp.write("flatten.ini", "ground_tolerance=0\r\n");
    EXPECT_EQ(run({"--check"}).status, 0);
    temp.write("flatten.ini", "ground_tolerance=-5\r\n");
    const Run bad = run({"--check"});
    EXPECT_EQ(bad.status, 1);  // the default, 10 m
    EXPECT_NE(bad.err.find("ground_tolerance=-5"), std::string::npos);
    EXPECT_NE(bad.out.find("off-ground"), std::string::npos);

    std::filesystem::remove_all(temp / "dem");
    std::filesystem::remove(temp / "flatten.ini");
    EXPECT_EQ(run({"--check"}).status, 0);
}

TEST_F(GroundCommandTest, ImportTakesTheSuggestedElevationOfAreasThatBringNone) {
    temp.write("flatten.txt", "");
    temp.write("in.geojson", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"name": "Pad"}, "geometry": {"type": "Polygon",
         "coordinates": [[[8.5, 47.5], [8.51, 47.5], [8.51, 47.51], [8.5, 47.5]]]}},
        {"type": "Feature", "properties": {"name": "Own", "elevation_m": 12}, "geometry":
         {"type": "Polygon", "coordinates": [[[8.5, 47.5], [8.51, 47.5], [8.51, 47.51],
         [8.5, 47.5]]]}},
        {"type": "Feature", "properties": {"name": "Far"}, "geometry": {"type": "Polygon",
         "coordinates": [[[8.5, 46.5], [8.51, 46.5], [8.51, 46.51], [8.5, 46.5]]]}}]})");
    const Run result = run({"--import", (temp / "in.geojson").string(), "--elevation", "ground"});
    EXPECT_EQ(result.status, 1);
    const AreaDocument document = AreaDocument::read(temp / "flatten.txt", NumberText());
    std::vector<std::string> names;
    for (const AreaRecord& area : document.areas) {
        names.push_back(area.name + " " + area.elevation.value_or("-"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Pad 500", "Own 12"}));
    EXPECT_NE(result.err.find("\"Far\": no ground elevation, it lies (partly) outside the terrain"),
              std::string::npos);

    std::filesystem::remove_all(temp / "dem");
    const Run noTiles = run({"--import", (temp / "in.geojson").string(), "--elevation", "ground"});
    EXPECT_EQ(noTiles.status, 1);
    EXPECT_NE(noTiles.err.find("--elevation ground: no terrain tiles"), std::string::npos);
}

}  // namespace
}  // namespace tl
