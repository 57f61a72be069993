#include "program/status_report.h"

#include <gtest/gtest.h>

#include "tests/support/fake_window.h"

namespace tl {
namespace {

using Line = Window::StatusLine;

TEST(StatusReport, TheAreasLineCountsAreasAndTheCurrentAreasVertices) {
    struct Case {
        std::int32_t areas;
        std::int32_t vertices;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "No areas"},
        {1, 0, "Areas: 1, current area: 0 vertices"},
        {1, 1, "Areas: 1, current area: 1 vertex"},
        {128, 512, "Areas: 128, current area: 512 vertices"},
    };
    for (const Case& c : cases) {
        AreaTable table;
        table.areaCount = c.areas;
        table.vertexCount = c.vertices;
        EXPECT_EQ(StatusReport::areasText(table), c.text);
    }
}

TEST(StatusReport, TheBuildNoticeSaysWhatWasWrittenAndWhetherTheBatchStarted) {
    struct Case {
        BuildCommand::Outcome outcome;
        const char* text;
    };
    const Case cases[] = {
        {{3, 0, true, true}, "Create bgl (s): 3 sources written; flatten.bat started"},
        {{1, 0, true, true}, "Create bgl (s): 1 source written; flatten.bat started"},
        {{2, 1, true, true}, "Create bgl (s): 2 sources written, 1 failed; flatten.bat started"},
        {{0, 0, false, false}, "Create bgl (s): 0 sources written; flatten.bat not started"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusReport::buildNotice(c.outcome), c.text);
    }
}

// Both lines are written at the first show, then each only when its text changes.
TEST(StatusReport, ALineIsWrittenAgainOnlyWhenItChanges) {
    test::FakeWindow window;
    ProgramState state;
    StatusReport report(window, state);
    report.show();
    EXPECT_EQ(window.status(Line::Areas), "No areas");
    EXPECT_EQ(window.status(Line::Notice), "");

    // Cleared by hand: a show that changes nothing writes nothing back.
    window.setStatus(Line::Areas, "");
    report.show();
    EXPECT_EQ(window.status(Line::Areas), "");

    state.areas.areaCount = 2;
    state.areas.vertexCount = 4;
    state.notice = "Old flatten.txt kept as backups/flatten-20261213-071500.txt";
    report.show();
    EXPECT_EQ(window.status(Line::Areas), "Areas: 2, current area: 4 vertices");
    EXPECT_EQ(window.status(Line::Notice), state.notice);
}

}  // namespace
}  // namespace tl
