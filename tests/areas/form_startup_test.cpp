#include "areas/form_startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/default_settings.h"
#include "tests/areas/fake_map_drawing.h"
#include "tests/areas/reports.h"
#include "tests/support/fake_simulator_link.h"
#include "tests/support/fake_window.h"
#include "tests/support/recording_surface.h"
#include "tests/support/temp_folder.h"

namespace tl {
namespace {

using test::FakeMapDrawing;
using test::FakeSimulatorLink;
using test::FakeWindow;
using test::RecordingSurface;
using test::reportedLabels;
using test::TempFolder;

constexpr Colour magenta = rgb(255, 0, 255);

// A surface whose marker cannot be recoloured: a failure in the load handler's own steps.
class BrokenMarkerSurface : public RecordingSurface {
public:
    void setMarkerColour(Colour) override { throw Failure(FailureCode::InvalidCall); }
};

class FormStartupTest : public ::testing::Test {
protected:
    FormStartupTest() { view = {1, 2, 3, 4}; }

    TempFolder temp;
    FakeWindow window;
    ErrorReporter errors{window};
    FakeSimulatorLink link;
    ProgramFolder folder{temp.path()};
    NumberText numbers;
    ProgramState state;
    MapView& view = state.view;
    AreaTable& table = state.areas;
    PathRecord& path = state.path;
    GridSettings& grid = state.grid;
    HandlerContext context{window, errors, folder, numbers, state};
    RecordingSurface surface;
    FakeMapDrawing drawing;
    SettingsReader settings{context};
    AreaFile areas{context, surface};
    SceneryCoverage coverage{context};
    FormStartup startup{context, link, surface, drawing, {settings, areas, coverage}};
};

TEST_F(FormStartupTest, LoadSetsTheStartingStateThenReadsTheThreeFiles) {
    table.areaCount = 5;
    table.vertexCount = 6;
    path.pathCount = 7;
    state.options.method = CaptureMethod::LWM;
    temp.write("flatten.ini", "lod=8\r\n");
    temp.write("flatten.txt", "\r\n#Apron\r\n412.5\r\n47.5 8.25\r\n");
    temp.write(
        "Tilebound.dat",
        "apron.bgl          47.5                47.0                8.5                 8.0\r\n");

    startup.Form_Load();
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(link.closes, 1);
    EXPECT_EQ(view.mapWidth, 0.25f);
    EXPECT_EQ(view.mapHeight, 0.25f);
    EXPECT_EQ(view.mapHalfWidth, 0.125f);
    EXPECT_EQ(view.mapHalfHeight, 0.125f);
    EXPECT_TRUE(startup.firstActivate);
    EXPECT_EQ(surface.markerColour, magenta);
    EXPECT_TRUE(window.isChecked("mnuMethodArea16N"));
    EXPECT_FALSE(window.isChecked("mnuMethodLWM"));
    const SurfaceScale scale = surface.scale();
    EXPECT_EQ(scale.left, 0);
    EXPECT_EQ(scale.top, 0);
    EXPECT_EQ(scale.width, 4065);
    EXPECT_EQ(scale.height, 4065);
    EXPECT_EQ(surface.penColour, magenta);
    EXPECT_EQ(path.pathCount, 0);

    // The readers ran after the counts were reset.
    EXPECT_EQ(grid.gridLod, 8);
    EXPECT_TRUE(window.isChecked("mnuGridLod(3)"));
    EXPECT_EQ(table.areaCount, 1);
    EXPECT_EQ(table.vertexCount, 1);
    EXPECT_EQ(window.text("txtArea"), "Apron");
    ASSERT_EQ(coverage.coverageList().size(), 1u);
    EXPECT_EQ(coverage.coverageList().fileName(0), "apron.bgl    ");
}

TEST_F(FormStartupTest, EachReaderReportsItsOwnFailureAndTheNextStillRuns) {
    temp.write("flatten.ini", "delay=50\r\nlod=99\r\n");
    temp.write("flatten.txt", "#A\r\n1 x\r\n");
    startup.Form_Load();
    EXPECT_EQ(reportedLabels(window),
              (std::vector<std::string>{"Read Settings", "readData", "readHeaderData"}));
    EXPECT_EQ(grid.linkDelay, 50);
    EXPECT_EQ(grid.gridLod, 13);
    EXPECT_EQ(table.areaCount, 1);
    EXPECT_EQ(window.text("txtArea"), "A");
}

// A first start: the defaults are written and read, the area file is made, nothing is reported.
TEST_F(FormStartupTest, WithNoFilesTheDefaultsAndTheAreaFileAreCreated) {
    startup.Form_Load();
    EXPECT_TRUE(reportedLabels(window).empty());
    EXPECT_EQ(temp.read("flatten.txt"), "");
    EXPECT_EQ(temp.read("flatten.ini"), defaultSettingsText());
    EXPECT_EQ(temp.read("Tilebound.dat"), "");
    EXPECT_TRUE(window.isChecked("mnuGridLod(8)"));
    EXPECT_EQ(link.closes, 1);
}

// Beside the user's areas nothing is made up: the missing files are reported.
TEST_F(FormStartupTest, BesideAnAreaFileMissingSettingsAreReported) {
    temp.write("flatten.txt", "");
    startup.Form_Load();
    EXPECT_EQ(reportedLabels(window),
              (std::vector<std::string>{"Read Settings", "readHeaderData"}));
    EXPECT_FALSE(temp.exists("flatten.ini"));
    EXPECT_FALSE(temp.exists("Tilebound.dat"));
}

TEST_F(FormStartupTest, AFailureInItsOwnStepsSkipsTheRest) {
    BrokenMarkerSurface broken;
    FormStartup brokenStartup{context, link, broken, drawing, {settings, areas, coverage}};
    temp.write("flatten.ini", "lod=8\r\n");
    brokenStartup.Form_Load();
    EXPECT_EQ(reportedLabels(window), std::vector<std::string>{"Form_Load"});
    EXPECT_TRUE(brokenStartup.firstActivate);
    EXPECT_FALSE(window.isChecked("mnuMethodArea16N"));
    EXPECT_EQ(grid.gridLod, 13);
    EXPECT_FALSE(temp.exists("flatten.txt"));
}

TEST_F(FormStartupTest, OnlyTheFirstActivationRedrawsAndOnlyWithANamedArea) {
    struct Case {
        const char* what;
        const char* areaFile;
        int redraws;
    };
    const std::vector<Case> cases{
        {"named areas", "\r\n#A\r\n1\r\n\r\n#B\r\n2\r\n", 1},
        {"empty file", "", 0},
        {"last name empty", "\r\n#A\r\n1\r\n\r\n#\r\n2\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWindow freshWindow;
        ErrorReporter freshErrors{freshWindow};
        ProgramState freshState;
        const HandlerContext freshContext{freshWindow, freshErrors, folder, numbers, freshState};
        SettingsReader freshSettings{freshContext};
        AreaFile freshAreas{freshContext, surface};
        FakeMapDrawing freshDrawing;
        FormStartup fresh{
            freshContext, link, surface, freshDrawing, {freshSettings, freshAreas, coverage}};
        temp.write("flatten.txt", c.areaFile);
        fresh.Form_Load();
        fresh.Form_Activate();
        EXPECT_FALSE(fresh.firstActivate);
        fresh.Form_Activate();
        EXPECT_EQ(freshDrawing.redraws, c.redraws);
    }
}

}  // namespace
}  // namespace tl
