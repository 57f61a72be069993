#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areas/area_document.h"
#include "program/program_command_line.h"
#include "tests/support/command_line_run.h"
#include "tests/support/temp_folder.h"

namespace tl {
namespace {

const std::string fixtures = TL_INTERCHANGE_FIXTURES;

class InterchangeCommandTest : public ::testing::Test {
protected:
    using Run = test::CommandLineRun;

    Run run(const std::vector<std::string>& args) {
        return Run::of([&](std::ostream& out, std::ostream& err) {
            return runProgramCommandLine(args, ProgramFolder(temp.path()), out, err);
        });
    }

    std::vector<std::string> namesIn(const std::string& folder) {
        const AreaDocument document =
            AreaDocument::read(temp / folder / "flatten.txt", NumberText());
        std::vector<std::string> names;
        for (const AreaRecord& area : document.areas) {
            names.push_back(area.name + " " + area.elevation.value_or("-"));
        }
        return names;
    }

    test::TempFolder temp;
};

TEST_F(InterchangeCommandTest, HelpListsBothCommands) {
    const Run result = run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("--export FILE [FOLDER]"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("--import FILE [FOLDER]"), std::string::npos);
    EXPECT_NE(result.out.find("--elevation M"), std::string::npos);
    EXPECT_NE(result.out.find("--name-field FIELD"), std::string::npos);
}

TEST_F(InterchangeCommandTest, ExportWritesTheProgramFolderOrTheGivenOne) {
    temp.write("flatten.txt", "\r\n#A\r\n10\r\n47 8\r\n47.1 8\r\n47.1 8.1\r\n");
    const Run here = run({"--export", (temp / "a.geojson").string()});
    EXPECT_EQ(here.status, 0);
    EXPECT_EQ(here.out, "1 area written to " + (temp / "a.geojson").string() + "\n");
    EXPECT_EQ(here.err, "");
    EXPECT_TRUE(temp.exists("a.geojson"));

    std::filesystem::create_directory(temp / "site");
    const Run empty = run({"--export", (temp / "b.kml").string(), (temp / "site").string()});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "terralevel: " + (temp / "site" / "flatten.txt").string() +
                             ": File not found (flatten.txt)\n");
    EXPECT_FALSE(temp.exists("b.kml"));

    temp.write("site/flatten.txt", "#A\r\n10\r\n47 8 9\r\n");
    const Run stopped = run({"--export", (temp / "b.kml").string(), (temp / "site").string()});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.err,
              "terralevel: Type mismatch (flatten.txt, line 3: \"47 8 9\", expected latitude "
              "longitude); nothing was exported\n");
    EXPECT_FALSE(temp.exists("b.kml"));
}

TEST_F(InterchangeCommandTest, ImportsAGoogleEarthFileNamingEachRefusal) {
    std::filesystem::create_directory(temp / "site");
    const std::string site = (temp / "site").string();
    const Run first = run({"--import", fixtures + "/google-earth.kml", site});

    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(first.out, "2 areas imported into " + (temp / "site" / "flatten.txt").string() +
                             "\n2 rings turned from clockwise to counter-clockwise\n");
    EXPECT_EQ(first.err,
              "terralevel: placemark 1 \"Apron North\": 1 hole left out\n"
              "terralevel: not imported: placemark 3 \"Ground level pad\": it has no elevation_m "
              "and no absolute altitude, and none was given\n"
              "terralevel: add --elevation M to give the areas that bring no elevation one of M "
              "metres\n");
    EXPECT_EQ(namesIn("site"), (std::vector<std::string>{"Apron North 412.5", "Taxiway Echo 409"}));

    // The refused area comes in with an elevation given; the others keep their own, under
    // names of their own.
    const Run second =
        run({"--import", fixtures + "/google-earth.kml", "--elevation", "433.5", site});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "3 areas imported into " + (temp / "site" / "flatten.txt").string() +
                              "\n2 rings turned from clockwise to counter-clockwise\n"
                              "placemark 1 \"Apron North\": named \"Apron North-2\", as \"Apron "
                              "North\" is taken\n"
                              "placemark 2 \"Taxiway Echo\": named \"Taxiway Echo-2\", as "
                              "\"Taxiway Echo\" is taken\n");
    EXPECT_EQ(namesIn("site"), (std::vector<std::string>{
                                   "Apron North 412.5", "Taxiway Echo 409", "Apron North-2 412.5",
                                   "Taxiway Echo-2 409", "Ground level pad 433.5"}));
}

TEST_F(InterchangeCommandTest, ImportsAQgisFileIntoTheProgramFolder) {
    const Run result = run({"--import", fixtures + "/qgis.geojson", "--elevation", "-2"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "terralevel: feature 2 \"Stands\": 1 hole left out\n");
    EXPECT_EQ(namesIn("."),
              (std::vector<std::string>{"Apron South 411.25", "Stands-1 410", "Stands-2 410",
                                        "Service road 408.5", "No height -2"}));
}

TEST_F(InterchangeCommandTest, WritesNothingForAFileThatCannotBeParsed) {
    temp.write("flatten.txt", "\r\n#A\r\n10\r\n");
    temp.write("bad.geojson", "{\"type\": \"FeatureCollection\",\n\"features\": [\n{]}");
    const Run result = run({"--import", (temp / "bad.geojson").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("terralevel: " + (temp / "bad.geojson").string() +
                                   ": parse error at line 3, column 2:",
                               0),
              0u)
        << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(temp.read("flatten.txt"), "\r\n#A\r\n10\r\n");
}

TEST_F(InterchangeCommandTest, WrongCommandLinesAreRefusedWithStatusTwo) {
    const std::string kml = (temp / "a.kml").string();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--export"}, "--export needs a file name"},
        {{"--import"}, "--import needs a file name"},
        {{"--export", "a.txt"},
         "cannot tell the format of 'a.txt': name it .geojson, .json or .kml"},
        {{"--export", kml, "--elevation", "5"}, "unknown option '--elevation'"},
        {{"--export", kml, "--name-field", "ref"}, "unknown option '--name-field'"},
        {{"--export", "a.kmz"},
         "cannot tell the format of 'a.kmz': name it .geojson, .json or .kml"},
        {{"--import", "a.gpx"},
         "cannot tell the format of 'a.gpx': name it .geojson, .json, .kml or .kmz"},
        {{"--import", kml, "--name-field"}, "--name-field needs the name of a field"},
        {{"--import", kml, "--elevation"}, "--elevation needs a number of metres"},
        {{"--import", kml, "--elevation", "high"}, "--elevation needs a number of metres"},
        {{"--import", kml, "--bogus"}, "unknown option '--bogus'"},
        {{"--import", kml, temp.path().string(), "x"}, "more than one folder given: 'x'"},
        {{"--export", kml, (temp / "none").string()},
         "no such folder: '" + (temp / "none").string() + "'"},
        {{"--bogus", "--export"}, "unknown option '--bogus'"},  // the other options' own
    };
    for (const auto& [args, message] : cases) {
        const Run result = run(args);
        EXPECT_EQ(result.status, 2) << message;
        EXPECT_EQ(result.err, "terralevel: " + message + "\nTry 'terralevel --help'.\n");
        EXPECT_EQ(result.out, "");
    }
    EXPECT_FALSE(temp.exists("flatten.txt"));
    EXPECT_FALSE(run({}).status.has_value());
}

}  // namespace
}  // namespace tl
