#include "map/coverage_outlines.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fake_window.h"
#include "tests/support/recording_surface.h"

namespace tl {
namespace {

using Kind = test::RecordingSurface::Kind;

class CountingDrawing : public MapDrawing {
public:
    void redrawMap() override { ++redraws; }
    void LinkVertices(int, int, Colour, Colour, int) override {}
    int redraws = 0;
};

// Tilebound.dat's layout: the name, then north, south, east and west at columns 20, 40, 60, 80.
std::string record(const std::string& name, double north, double south, double east, double west) {
    std::ostringstream line;
    line << std::left << std::setw(19) << name;
    for (const double bound : {north, south, east}) {
        line << std::setw(20) << bound;
    }
    line << west << "\r\n";
    return line.str();
}

struct OutlineRig {
    explicit OutlineRig(const std::string& text) {
        EXPECT_FALSE(list.load(text, numbers).failure);
        // The view: 8.0 to 9.0 E, 47.0 to 48.0 N.
        surface.setScale({8.0f, 48.0f, 1.0f, -1.0f});
    }

    std::vector<test::RecordingSurface::Call> lines() const {
        std::vector<test::RecordingSurface::Call> found;
        for (const auto& call : surface.calls) {
            if (call.kind == Kind::Line) {
                found.push_back(call);
            }
        }
        return found;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& call : surface.calls) {
            if (call.kind == Kind::Text) {
                found.push_back(call.text);
            }
        }
        return found;
    }

    NumberText numbers;
    CoverageList list;
    ProgramState state;
    test::FakeWindow window;
    ErrorReporter errors{window};
    ProgramFolder folder{"."};
    test::RecordingSurface surface;
    CountingDrawing drawing;
    CoverageOutlines outlines{{window, errors, folder, numbers, state}, list, surface, drawing};
};

TEST(CoverageOutlinesTest, OnlyRecordsInViewAreOutlinedAndWideOnesNamed) {
    OutlineRig rig(record("inside.bgl", 47.75, 47.25, 8.75, 8.25) +
                   record("tiny.bgl", 47.51, 47.5, 8.51, 8.5) +
                   record("east.bgl", 47.5, 47.4, 9.5, 9.1) +          // beyond the east edge
                   record("south.bgl", 46.9, 46.0, 8.5, 8.4) +         // below the south edge
                   record("across.bgl", 48.5, 46.5, 10.0, 7.0) +       // holds the whole view
                   record("reversed.bgl", 47.25, 47.75, 8.25, 8.75));  // bounds swapped
    rig.state.options.showCoverage = true;
    rig.outlines.draw();

    const auto lines = rig.lines();
    ASSERT_EQ(lines.size(), 16u);
    // The first outline runs north edge, east edge, south edge, west edge, green and thin.
    const float n = 47.75f, s = 47.25f, e = 8.75f, w = 8.25f;
    const float expected[4][4] = {{w, n, e, n}, {e, n, e, s}, {e, s, w, s}, {w, s, w, n}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].x1, expected[i][0]);
        EXPECT_EQ(lines[i].y1, expected[i][1]);
        EXPECT_EQ(lines[i].x2, expected[i][2]);
        EXPECT_EQ(lines[i].y2, expected[i][3]);
        EXPECT_EQ(lines[i].colour, rgb(0, 128, 0));
        EXPECT_EQ(lines[i].width, 1);
    }
    // A swapped record is drawn as the same rectangle.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[12 + i].x1, lines[i].x1);
        EXPECT_EQ(lines[12 + i].y2, lines[i].y2);
    }
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"inside.bgl", "across.bgl", "reversed.bgl"}));
}

TEST(CoverageOutlinesTest, TheMenuEntryTurnsThemOnAndOff) {
    OutlineRig rig(record("inside.bgl", 47.75, 47.25, 8.75, 8.25));
    rig.outlines.draw();
    EXPECT_TRUE(rig.surface.calls.empty());

    rig.outlines.mnuShowCoverage_Click();
    EXPECT_TRUE(rig.state.options.showCoverage);
    EXPECT_TRUE(rig.window.isChecked("mnuShowCoverage"));
    EXPECT_EQ(rig.drawing.redraws, 1);
    rig.outlines.draw();
    EXPECT_EQ(rig.lines().size(), 4u);

    rig.outlines.mnuShowCoverage_Click();
    EXPECT_FALSE(rig.state.options.showCoverage);
    EXPECT_FALSE(rig.window.isChecked("mnuShowCoverage"));
    EXPECT_EQ(rig.drawing.redraws, 2);
}

}  // namespace
}  // namespace tl
