#include "program/areas_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "core/error_reporter.h"
#include "core/handler_context.h"
#include "model/program_state.h"
#include "tests/areas/fake_map_drawing.h"
#include "tests/support/fake_file_chooser.h"
#include "tests/support/fake_import_prompts.h"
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
        menu.attachPrompts(prompts);
    }

    test::TempFolder temp;
    ProgramFolder folder{temp.path()};
    NumberText numbers;
    test::FakeWindow window;
    test::FakeFileChooser chooser;
    test::FakeImportPrompts prompts;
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
    EXPECT_EQ(chooser.questions[0].folder, temp.path());
    EXPECT_NE(temp.read("out.kml").find("<name>Old</name>"), std::string::npos);
    EXPECT_EQ(messages,
              std::vector<std::string>{"1 area written to " + (temp / "out.kml").string()});
}

TEST_F(AreasMenuTest, ExportGivesABareNameTheExtensionOfTheChosenKind) {
    temp.write("flatten.txt", oneArea);
    struct Case {
        std::string typed;
        std::string kind;
        std::string written;
    };
    const Case cases[] = {
        {"site", "KML (*.kml)", "site.kml"},
        {"site", "GeoJSON (*.geojson *.json)", "site.geojson"},
        {"plan.json", "KML (*.kml)", "plan.json"},
        {"v1.2", "KML (*.kml)", "v1.2.kml"},
        {"SITE.KML", "GeoJSON (*.geojson *.json)", "SITE.KML"},
    };
    for (const Case& c : cases) {
        chooser.answer = temp / c.typed;
        chooser.kind = c.kind;
        menu.mnuExportAreas_Click();
        EXPECT_TRUE(temp.exists(c.written)) << c.typed << " " << c.kind;
        EXPECT_EQ(messages.back(), "1 area written to " + (temp / c.written).string());
    }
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

TEST_F(AreasMenuTest, ImportAsksForTheElevationAppendsReloadsAndRedraws) {
    temp.write("flatten.txt", oneArea);
    areaFile.readData();
    window.setText("txtArea", "Typed");
    window.setText("txtElevation", "433.5");
    prompts.elevation = "420.25";
    temp.write("in.geojson", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"name": "Apron", "elevation_m": 412},
         "geometry": {"type": "Polygon", "coordinates": [[[8.2, 47.1], [8.3, 47.2], [8.25, 47.3], [8.2, 47.1]]]}},
        {"type": "Feature", "properties": {"name": "old"},
         "geometry": {"type": "Polygon", "coordinates": [[[8.5, 47.5], [8.5, 47.6], [8.6, 47.6]]]}},
        {"type": "Feature", "properties": {"name": "a/b", "elevation_m": 1},
         "geometry": {"type": "Point", "coordinates": [8.5, 47.5]}}]})");
    chooser.answer = temp / "in.geojson";

    menu.mnuImportAreas_Click();

    ASSERT_EQ(chooser.questions.size(), 1u);
    EXPECT_EQ(chooser.questions[0].filter, "GeoJSON (*.geojson *.json);;KML (*.kml *.kmz)");
    EXPECT_EQ(chooser.questions[0].folder, temp.path());
    EXPECT_TRUE(prompts.fieldPrompts.empty());  // every feature has a name
    EXPECT_EQ(prompts.elevationPrompts,
              std::vector<std::string>{"Elevation (m) of the areas that bring none: [433.5]"});
    EXPECT_EQ(messages, std::vector<std::string>{
                            "2 areas imported\r\n1 ring turned from clockwise to "
                            "counter-clockwise\r\nfeature 2 \"old\": named \"old-2\", as \"old\" "
                            "is taken\r\nNot imported:\r\nfeature 3 \"a/b\": a point is no area"});
    EXPECT_EQ(temp.read("flatten.txt"),
              oneArea +
                  "\r\n#Apron\r\n412\r\n47.1 8.2\r\n47.2 8.3\r\n47.3 8.25\r\n"
                  "\r\n#old-2\r\n420.25\r\n47.5 8.5\r\n47.6 8.6\r\n47.6 8.5\r\n");
    EXPECT_EQ(table.areaCount, 3);
    EXPECT_EQ(table.areaVertexCount(2), 3);
    EXPECT_EQ(table.vertexCount, 3);  // the last area is the current one
    EXPECT_EQ(window.text("txtArea"), "Typed");
    EXPECT_EQ(drawing.redraws, 1);
}

TEST_F(AreasMenuTest, ImportAsksWhichFieldNamesFeaturesWithoutAName) {
    temp.write("in.kml", R"(<kml><Document>
        <Placemark><ExtendedData><Data name="ref"><value>E7</value></Data>
          <Data name="elevation_m"><value>400</value></Data></ExtendedData>
          <LinearRing><coordinates>1,2 3,2 3,4</coordinates></LinearRing></Placemark>
        <Placemark><name>Named</name><ExtendedData><Data name="elevation_m"><value>400</value>
          </Data></ExtendedData><LinearRing><coordinates>1,2 3,2 3,4</coordinates></LinearRing>
        </Placemark></Document></kml>)");
    chooser.answer = temp / "in.kml";

    // Cancelled: nothing is imported and nothing said.
    menu.mnuImportAreas_Click();
    EXPECT_FALSE(temp.exists("flatten.txt"));
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(prompts.fieldEntries.size(), 1u);
    EXPECT_EQ(prompts.fieldPrompts[0], "Some features have no name. Which field names them?");
    EXPECT_EQ(prompts.fieldEntries[0],
              (std::vector<std::string>{"ref", "elevation_m", "none: in-1, in-2, ..."}));
    EXPECT_TRUE(prompts.elevationPrompts.empty());

    prompts.field = 0;
    menu.mnuImportAreas_Click();
    prompts.field = 2;
    menu.mnuImportAreas_Click();

    EXPECT_TRUE(prompts.elevationPrompts.empty());  // every area brings its own
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(temp.read("flatten.txt"),
              "\r\n#E7\r\n400\r\n2 1\r\n2 3\r\n4 3\r\n"
              "\r\n#Named\r\n400\r\n2 1\r\n2 3\r\n4 3\r\n"
              "\r\n#in-1\r\n400\r\n2 1\r\n2 3\r\n4 3\r\n"
              "\r\n#Named-2\r\n400\r\n2 1\r\n2 3\r\n4 3\r\n");
}

TEST_F(AreasMenuTest, ImportWithoutAnElevationGivenImportsNothing) {
    temp.write("flatten.txt", oneArea);
    temp.write("in.geojson", R"({"type": "Feature", "properties": {"name": "Pad"},
        "geometry": {"type": "Polygon", "coordinates": [[[8.5, 47.5], [8.6, 47.5], [8.6, 47.6]]]}})");
    chooser.answer = temp / "in.geojson";
    window.setText("txtElevation", "");

    menu.mnuImportAreas_Click();  // cancelled
    prompts.elevation = "high";
    menu.mnuImportAreas_Click();

    EXPECT_EQ(prompts.elevationPrompts.size(), 2u);
    EXPECT_EQ(prompts.elevationPrompts[0], "Elevation (m) of the areas that bring none: []");
    EXPECT_EQ(messages,
              std::vector<std::string>{"\"high\" is no elevation in metres; nothing was imported"});
    EXPECT_EQ(temp.read("flatten.txt"), oneArea);
    EXPECT_EQ(drawing.redraws, 0);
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
