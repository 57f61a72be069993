#include "program/ground_elevations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/selection_ground.h"
#include "program/terralevel.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_edit_prompts.h"
#include "tests/support/fake_event_pump.h"
#include "tests/support/fake_file_chooser.h"
#include "tests/support/fake_ground_table_view.h"
#include "tests/support/fake_transport.h"
#include "tests/support/fake_window.h"
#include "tests/support/recording_surface.h"
#include "tests/support/temp_folder.h"
#include "tests/support/terrain_tiles.h"

namespace tl {
namespace {

class NoLauncher : public ProcessLauncher {
public:
    void startBatch(const std::filesystem::path&, const std::filesystem::path&) override {}
};

// Ground at 500 m over 47 N 8 E, rising to 530 m on the tile's eastern twentieth (from 8.95 E).
// Apron stands 12.5 m above it; Cliff's west edge is on the ground and its east edge 30 m below;
// Away is outside the tiles.
const std::string apron =
    "\r\n#Apron\r\n512.5\r\n47.5 8.5\r\n47.5 8.51\r\n47.51 8.51\r\n47.51 8.5\r\n";
const std::string cliff =
    "\r\n#Cliff\r\n500\r\n47.5 8.9\r\n47.5 8.951\r\n47.51 8.951\r\n47.51 8.9\r\n";
const std::string away = "\r\n#Away\r\n300\r\n46.5 8.5\r\n46.5 8.51\r\n46.51 8.51\r\n";

class GroundElevationsTest : public ::testing::Test {
protected:
    GroundElevationsTest() {
        std::filesystem::create_directory(folder / "dem");
        test::writeTile(folder / "dem" / "N47E008.hgt", 1201, [](int, int column) {
            return static_cast<std::int16_t>(column >= 1140 ? 530 : 500);
        });
        folder.write("flatten.txt", apron + cliff + away);
        program.attachEditPrompts(prompts);
        program.attachGroundTableView(view);
        program.Form_Load();
        window.messages.clear();
    }

    // Edit Areas on, and a click inside the area around the point.
    void selectAt(double lat, double lon) {
        program.mnuEditAreas_Click();
        program.picMap_MouseDown({1, 0, static_cast<float>(lon), static_cast<float>(lat)});
        program.picMap_MouseUp({1, 0, static_cast<float>(lon), static_cast<float>(lat)});
        program.cmdRedraw_Click();
    }

    test::TempFolder folder;
    test::FakeWindow window;
    test::RecordingSurface surface;
    test::FakeClock clock;
    test::FakeEventPump pump;
    test::FakeTransport transport;
    NoLauncher launcher;
    test::FakeFileChooser chooser;
    test::FakeEditPrompts prompts;
    test::FakeGroundTableView view;
    Terralevel program{
        window,          surface, pump, launcher, transport, chooser, ProgramFolder(folder.path()),
        NumberText('.'), clock};
};

using Cells = std::vector<std::string>;

TEST_F(GroundElevationsTest, TableShowsEveryAreaAndUseSuggestedIsAnUndoableEdit) {
    view.presses = {0};
    program.mnuGroundElevations_Click();
    EXPECT_EQ(view.columns, GroundElevations::columns());
    ASSERT_EQ(view.tables.size(), 2u);
    const auto& shown = view.tables[0];
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].cells,
              (Cells{"Apron", "512.5", "500.0", "500.0", "500.0", "12.5", "500.0"}));
    EXPECT_TRUE(shown[0].suggestible);
    EXPECT_EQ(shown[1].cells,
              (Cells{"Cliff", "500.0", "500.0", "500.0", "530.0", "30.0", "500.0"}));
    EXPECT_EQ(shown[2].cells, (Cells{"Away", "300.0", "outside the terrain data"}));
    EXPECT_FALSE(shown[2].suggestible);

    // After the press: the area at its suggested elevation, in the table and on disk.
    EXPECT_EQ(view.tables[1][0].cells,
              (Cells{"Apron", "500.0", "500.0", "500.0", "500.0", "0.0", "500.0"}));
    const std::string edited = folder.read("flatten.txt");
    EXPECT_EQ(edited, "\r\n#Apron\r\n500\r\n47.5 8.5\r\n47.5 8.51\r\n47.51 8.51\r\n47.51 8.5\r\n" +
                          cliff + away);
    ASSERT_TRUE(std::filesystem::is_directory(folder / "backups"));
    EXPECT_FALSE(std::filesystem::is_empty(folder / "backups"));

    program.mnuEditAreas_Click();
    program.picMap_KeyDown(AreaEditMouse::keyZ, 2);
    EXPECT_EQ(folder.read("flatten.txt"), apron + cliff + away);
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(GroundElevationsTest, WithoutTilesTheMessageNamesTheFolder) {
    std::filesystem::remove_all(folder / "dem");
    program.mnuGroundElevations_Click();
    EXPECT_TRUE(view.tables.empty());
    EXPECT_EQ(window.messages,
              std::vector<std::string>{"No terrain tiles (.hgt) in " + (folder / "dem").string()});
}

TEST_F(GroundElevationsTest, SelectedAreaShowsItsGroundAndItsEdgesByStep) {
    selectAt(47.505, 8.93);
    EXPECT_EQ(prompts.selection,
              "Area 2 \"Cliff\", elevation 500 m, 4 vertices; ground 500.0 to 530.0 m, median "
              "500.0 m, edge step 30.0 m, suggested 500.0 m");
    std::vector<Colour> edges;
    for (const auto& call : surface.calls) {
        if (call.kind == test::RecordingSurface::Kind::Line && call.width == 2) {
            edges.push_back(call.colour);
        }
    }
    // South, east, north, west: the south and north edges reach the rise at their east end.
    EXPECT_EQ(edges, (std::vector<Colour>{SelectionGround::largeStep, SelectionGround::largeStep,
                                          SelectionGround::largeStep, SelectionGround::smallStep}));

    program.mnuEditAreas_Click();  // off again, so that selectAt turns it on
    selectAt(46.505, 8.509);
    EXPECT_EQ(prompts.selection,
              "Area 3 \"Away\", elevation 300 m, 3 vertices; outside the terrain data");
}

TEST(SelectionGroundTest, StepsFallIntoThreeBands) {
    const struct {
        double step;
        Colour colour;
    } cases[] = {{0, SelectionGround::smallStep},  {1.99, SelectionGround::smallStep},
                 {2, SelectionGround::mediumStep}, {9.99, SelectionGround::mediumStep},
                 {10, SelectionGround::largeStep}, {250, SelectionGround::largeStep}};
    for (const auto& c : cases) {
        EXPECT_EQ(SelectionGround::colourOfStep(c.step), c.colour) << c.step;
    }
}

}  // namespace
}  // namespace tl
