#include "program/areas_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "core/error_reporter.h"
#include "core/handler_context.h"
#include "model/program_state.h"
#include "tests/areas/fake_map_drawing.h"
#include "tests/support/fake_file_chooser.h"
#include "tests/support/fake_window.h"
#include "tests/support/recording_surface.h"
#include "tests/support/temp_folder.h"

namespace tl {
namespace {

const std::string oneArea = "\r\n#Old\r\n400\r\n47.5 8.25\r\n47.6 8.25\r\n";

class AreasMenuTest : public ::testing::Test {
protected:
    AreasMenuTest() {
        window.onMessage = [this](const std::string& text) { messages.push_back(text); };
    }

    test::TempFolder temp;
    ProgramFolder folder{temp.path()};
    NumberText numbers;
    test::FakeWindow window;
    test::FakeFileChooser chooser;
    test::RecordingSurface surface;
    test::FakeMapDrawing drawing;
    ErrorReporter errors{window};
    ProgramState state;
    AreaTable& table = state.areas;
    HandlerContext context{window, errors, folder, numbers, state};
    AreaFile areaFile{context, surface};
    AreasMenu menu{context, chooser, areaFile, drawing};
    std::vector<std::string> messages;
};

TEST_F(AreasMenuTest, ExportWritesTheChosenFileAndSaysHowManyAreas) {
    temp.write("flatten.txt", oneArea);
    chooser.answer = temp / "out.kml";

    menu.mnuExportAreas_Click();

    ASSERT_EQ(chooser.questions.size(), 1u);
    EXPECT_EQ(chooser.questions[0].kind, "save");
    EXPECT_EQ(chooser.questions[0].title, "Export Areas");
    EXPECT_EQ(chooser.questions[0].filter, "GeoJSON (*.geojson *.json);;KML (*.kml)");
    EXPECT_NE(temp.read("out.kml").find("<name>Old</name>"), std::string::npos);
    EXPECT_EQ(messages,
              std::vector<std::string>{"1 area written to " + (temp / "out.kml").string()});
}

TEST_F(AreasMenuTest, ExportTellsWhyNothingWasWritten) {
    temp.write("flatten.txt", oneArea + "12 m\r\n");
    chooser.answer = temp / "out.geojson";
    menu.mnuExportAreas_Click();
    chooser.answer = temp / "out.txt";
    menu.mnuExportAreas_Click();

    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Type mismatch (flatten.txt, line 6: \"12 m\", expected latitude "
                            "longitude); nothing was exported",
                            "cannot tell the format of '" + (temp / "out.txt").string() +
                                "': name it .geojson, .json or .kml"}));
    EXPECT_FALSE(temp.exists("out.geojson"));
}

TEST_F(AreasMenuTest, ACancelledDialogDoesNothing) {
    temp.write("flatten.txt", oneArea);
    menu.mnuExportAreas_Click();
    menu.mnuImportAreas_Click();

    EXPECT_EQ(chooser.questions.size(), 2u);
    EXPECT_EQ(chooser.questions[1].kind, "open");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(temp.read("flatten.txt"), oneArea);
    EXPECT_EQ(drawing.redraws, 0);
}

TEST_F(AreasMenuTest, ImportAppendsReloadsTheTableAndRedraws) {
    temp.write("flatten.txt", oneArea);
    areaFile.readData();
    // The elevation box stands in for the elevation that the second feature lacks.
    window.setText("txtElevation", "433.5");
    temp.write("in.geojson", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"name": "Apron", "elevation_m": 412},
         "geometry": {"type": "Polygon", "coordinates": [[[8.2, 47.1], [8.3, 47.2], [8.25, 47.3], [8.2, 47.1]]]}},
        {"type": "Feature", "properties": {"name": "Pad"},
         "geometry": {"type": "Point", "coordinates": [8.5, 47.5]}},
        {"type": "Feature", "properties": {"name": "a/b", "elevation_m": 1},
         "geometry": {"type": "Point", "coordinates": [8.5, 47.5]}}]})");
    chooser.answer = temp / "in.geojson";

    menu.mnuImportAreas_Click();

    EXPECT_EQ(messages, std::vector<std::string>{
                            "2 areas imported\r\nNot imported:\r\nfeature 3 \"a/b\": area name "
                            "\"a/b\" holds the character /, which file names may not hold"});
    EXPECT_EQ(table.areaCount, 3);
    EXPECT_EQ(table.areaVertexCount(1), 2);
    EXPECT_EQ(table.areaVertexCount(2), 3);
    EXPECT_EQ(table.areaPoints(2, 3).lat, 47.3);
    EXPECT_EQ(table.vertexCount, 1);  // the last area is the current one
    EXPECT_EQ(table.areaPoints(3, 1).lon, 8.5);
    EXPECT_EQ(window.text("txtArea"), "Pad");
    EXPECT_EQ(window.text("txtElevation"), "433.5");
    EXPECT_EQ(drawing.redraws, 1);
}

TEST_F(AreasMenuTest, ImportOfAFileThatCannotBeReadChangesNothing) {
    temp.write("flatten.txt", oneArea);
    areaFile.readData();
    temp.write("in.kml", "<kml><Placemark>");
    chooser.answer = temp / "in.kml";

    menu.mnuImportAreas_Click();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind((temp / "in.kml").string() + ": line 1: ", 0), 0u) << messages[0];
    EXPECT_EQ(temp.read("flatten.txt"), oneArea);
    EXPECT_EQ(table.areaCount, 1);
    EXPECT_EQ(drawing.redraws, 0);
}

}  // namespace
}  // namespace tl
