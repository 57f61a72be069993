#include "program/terralevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "common/default_settings.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_event_pump.h"
#include "tests/support/fake_file_chooser.h"
#include "tests/support/fake_transport.h"
#include "tests/support/fake_window.h"
#include "tests/support/recording_surface.h"
#include "tests/support/temp_folder.h"

namespace tl {
namespace {

class NoLauncher : public ProcessLauncher {
public:
    void startBatch(const std::filesystem::path&, const std::filesystem::path&) override {
        ++starts;
    }
    int starts = 0;
};

// One run of Terralevel in a folder, against the in-process FSUIPC stand-in. The user's actions
// are steps, one per turn of the main loop; after the last one the user presses Exit.
class Session {
public:
    explicit Session(const test::TempFolder& folder)
        : program(window, surface, pump, launcher, transport, chooser, ProgramFolder(folder.path()),
                  NumberText('.'), clock) {
        pump.clock = &clock;
        window.onShow = [this] { program.Form_Load(); };
        window.onMessage = [this](const std::string& text) { messages.push_back(text); };
    }

    void moveAircraft(double lat, double lon) {
        transport.memory.write<std::int64_t>(
            0x0560, std::llround(lat * 10001750.0 * 65536.0 * 65536.0 / 90.0));
        transport.memory.write<std::int64_t>(
            0x0568, static_cast<std::int64_t>(std::ldexp(lon / 360.0, 64)));
    }

    void play(std::vector<std::function<void()>> steps) {
        std::size_t next = 0;
        pump.onYield = [&] {
            if (next < steps.size()) {
                steps[next++]();
            } else {
                program.cmdExit_Click();
            }
        };
        program.Main();
    }

    test::FakeWindow window;
    test::RecordingSurface surface;
    test::FakeClock clock;
    test::FakeEventPump pump;
    test::FakeTransport transport;
    NoLauncher launcher;
    test::FakeFileChooser chooser;
    Terralevel program;
    std::vector<std::string> messages;
};

bool mentions(const std::vector<std::string>& messages, const std::string& label) {
    const std::string head = "Error encountered in procedure " + label + "\r\n";
    for (const auto& m : messages) {
        if (m.rfind(head, 0) == 0) {
            return true;
        }
    }
    return false;
}

// A first start in a folder without any of the program's files writes the defaults and shows no
// box.
TEST(Terralevel, FirstStartInAnEmptyFolderConnectsAndCreatesTheFiles) {
    test::TempFolder folder;
    Session run(folder);
    run.moveAircraft(45, 22.5);
    run.play({});

    EXPECT_TRUE(folder.exists("flatten.txt"));
    EXPECT_EQ(folder.read("flatten.txt"), "");
    EXPECT_EQ(folder.read("flatten.ini"), defaultSettingsText());
    EXPECT_EQ(folder.read("Tilebound.dat"), "");
    EXPECT_TRUE(run.messages.empty());
    EXPECT_TRUE(run.window.linkMessages.empty());
    // The default settings were read: the grid at LOD 13, the counter shown.
    EXPECT_TRUE(run.window.isChecked("mnuGridLod(8)"));
    EXPECT_TRUE(run.window.isVisible("lblPC"));
    EXPECT_EQ(run.window.status(Window::StatusLine::Areas), "No areas");
    EXPECT_EQ(run.window.text("cmdStatus"), "Pause");
    EXPECT_EQ(run.window.text("lblScale"), "0.25");
    EXPECT_EQ(run.window.text("lblLat"), "45.0000000000000");
    EXPECT_EQ(run.window.text("lblLon"), "22.5000000000000");
    EXPECT_TRUE(run.window.isChecked("mnuMethodArea16N"));
    EXPECT_GE(run.program.path().pathCount, 1);
    EXPECT_EQ(run.window.unloads, 1);
}

// A folder that holds the user's areas is no first start: a missing flatten.ini and Tilebound.dat
// are reported once each, as ever.
TEST(Terralevel, MissingSettingsBesideTheAreasAreReported) {
    test::TempFolder folder;
    folder.write("flatten.txt", "");
    Session run(folder);
    run.moveAircraft(45, 22.5);
    run.play({});
    EXPECT_EQ(run.messages.size(), 2u);
    EXPECT_TRUE(mentions(run.messages, "Read Settings"));
    EXPECT_TRUE(mentions(run.messages, "readHeaderData"));
    EXPECT_FALSE(folder.exists("flatten.ini"));
}

TEST(Terralevel, CapturedAreaComesBackAfterARestart) {
    test::TempFolder folder;
    {
        Session run(folder);
        run.moveAircraft(45, 22.5);
        run.play({
            [&] {
                run.window.setText("txtArea", "Apron");
                run.window.setText("txtElevation", "412.5");
                run.program.cmdAddArea_Click();
            },
            [&] { run.moveAircraft(45.25, 22.5); },
            [&] { run.program.cmdAddVertex_Click(); },
            [&] { run.moveAircraft(45.25, 22.75); },
            [&] { run.program.cmdAddVertex_Click(); },
            [&] { run.moveAircraft(45.5, 22.75); },
            [&] { run.program.cmdAddVertex_Click(); },
            [&] { run.program.cmdLinkVertices_Click(); },
        });
        EXPECT_EQ(run.program.areas().areaCount, 1);
        EXPECT_EQ(run.program.areas().vertexCount, 3);
        EXPECT_EQ(run.window.beeps, 3);
    }
    EXPECT_EQ(folder.read("flatten.txt"),
              "\r\n#Apron\r\n412.5\r\n45.25 22.5\r\n45.25 22.75\r\n45.5 22.75\r\n");

    Session again(folder);
    again.transport.windowClasses.clear();  // the simulator is not running this time
    again.program.Form_Load();
    again.program.Form_Activate();
    EXPECT_EQ(again.program.areas().areaCount, 1);
    EXPECT_EQ(again.program.areas().vertexCount, 3);
    EXPECT_EQ(again.program.areas().areaPoints(1, 3).lat, 45.5);
    EXPECT_EQ(again.program.areas().areaPoints(1, 3).lon, 22.75);
    EXPECT_EQ(again.window.text("txtArea"), "Apron");
    EXPECT_EQ(again.window.text("txtElevation"), "412.5");
    // The first activation draws the current area's three vertices as blue dots.
    EXPECT_EQ(again.surface.count(test::RecordingSurface::Kind::Point, rgb(0, 0, 255)), 3);
    again.surface.calls.clear();
    again.program.Form_Activate();
    EXPECT_TRUE(again.surface.calls.empty());
}

// New Area refuses a name or an elevation that no build could use, or a name of the file in any
// case, and writes nothing then.
TEST(Terralevel, NewAreaRefusesWhatTheBuildCannotUse) {
    test::TempFolder folder;
    Session run(folder);
    run.moveAircraft(45, 22.5);
    const auto newArea = [&](const char* name, const char* elevation) {
        return [&run, name, elevation] {
            run.window.setText("txtArea", name);
            run.window.setText("txtElevation", elevation);
            run.program.cmdAddArea_Click();
        };
    };
    run.play({newArea("Apron/North", "412.5"), newArea("Apron", "99999999999"), newArea("", "12,5"),
              newArea("Apron", "412.5"), newArea("APRON", "12,5")});
    EXPECT_EQ(
        std::vector<std::string>(run.messages.end() - 4, run.messages.end()),
        (std::vector<std::string>{
            "Area name \"Apron/North\" holds the character /, which file names may not hold.",
            "Elevation \"99999999999\" is outside -1000 to 10000 metres.",
            "The area name is empty.\r\nElevation \"12,5\" is not a number of metres with the "
            "decimal mark \".\".",
            "The area name \"APRON\" is used already by the area at line 2 of flatten.txt "
            "(\"Apron\"), and names that differ only in case give one file.\r\nElevation "
            "\"12,5\" is not a number of metres with the decimal mark \".\"."}));
    EXPECT_EQ(folder.read("flatten.txt"), "\r\n#Apron\r\n412.5\r\n");
    EXPECT_EQ(run.program.areas().areaCount, 1);
}

// After the lost link the labels show greyed and Add Vertex takes nothing: the last position shown
// is no longer the aircraft's.
TEST(Terralevel, LosingTheSimulatorShowsTheLostBoxOnceAndRefusesVertices) {
    test::TempFolder folder;
    Session run(folder);
    run.moveAircraft(45, 22.5);
    bool currentBefore = false;
    run.play({
        [&] {
            run.window.setText("txtArea", "Apron");
            run.window.setText("txtElevation", "412.5");
            run.program.cmdAddArea_Click();
            run.program.cmdAddVertex_Click();
            currentBefore = run.window.isEnabled("lblLat");
        },
        [&] { run.transport.failSends(100, test::FakeTransport::Send::Fail); },
        [&] {},
        [&] { run.program.cmdAddVertex_Click(); },
    });
    EXPECT_EQ(run.window.linkMessages,
              std::vector<std::string>{run.program.link().msgConnectLost() + "\r\n\r\n" +
                                       LinkControl::retryNote});
    EXPECT_EQ(run.messages, std::vector<std::string>{CaptureCommands::staleRefusal});
    EXPECT_EQ(folder.read("flatten.txt"), "\r\n#Apron\r\n412.5\r\n45 22.5\r\n");
    EXPECT_EQ(run.program.areas().vertexCount, 1);
    EXPECT_TRUE(currentBefore);
    EXPECT_FALSE(run.window.isEnabled("lblLat"));
    EXPECT_FALSE(run.window.isEnabled("lblGroundAlt"));
    EXPECT_EQ(run.window.text("cmdStatus"), "Connect");
    EXPECT_FALSE(run.program.link().connected());
}

// The status lines follow the areas after every turn; New File and Create bgl (s) say what they
// did there, and New File draws the grid again at once.
TEST(Terralevel, TheStatusLinesShowTheAreasAndWhatTheCommandsDid) {
    test::TempFolder folder;
    folder.write("flatten.ini", "grid=1\r\n");
    folder.write("Tilebound.dat", "");
    Session run(folder);
    run.moveAircraft(45, 22.5);
    std::vector<std::string> areaLines;
    const auto look = [&] { areaLines.push_back(run.window.status(Window::StatusLine::Areas)); };
    int gridLinesAfterNewFile = 0;
    run.play({
        look,
        [&] {
            run.window.setText("txtArea", "Apron");
            run.window.setText("txtElevation", "412.5");
            run.program.cmdAddArea_Click();
        },
        look,
        [&] { run.program.cmdAddVertex_Click(); },
        look,
        [&] { run.moveAircraft(45.01, 22.5); },
        [&] { run.program.cmdAddVertex_Click(); },
        [&] { run.moveAircraft(45.01, 22.51); },
        [&] { run.program.cmdAddVertex_Click(); },
        look,
        [&] { run.program.cmdCreateBGL_Click(); },
        [&] {
            EXPECT_EQ(run.window.status(Window::StatusLine::Notice),
                      "Create bgl (s): 1 source written; flatten.bat started");
        },
        [&] {
            run.program.cmdNewFile_Click();
            gridLinesAfterNewFile = run.surface.count(test::RecordingSurface::Kind::Line);
        },
        look,
    });
    EXPECT_EQ(areaLines,
              (std::vector<std::string>{"No areas", "Areas: 1, current area: 0 vertices",
                                        "Areas: 1, current area: 1 vertex",
                                        "Areas: 1, current area: 3 vertices", "No areas"}));
    EXPECT_EQ(run.launcher.starts, 1);
    const std::string notice = run.window.status(Window::StatusLine::Notice);
    ASSERT_EQ(notice.rfind("Old flatten.txt kept as backups/flatten-", 0), 0u) << notice;
    EXPECT_TRUE(folder.exists(notice.substr(notice.find("backups/"))));
    EXPECT_GT(gridLinesAfterNewFile, 0);
}

// With Follow Aircraft on, the map centres on the aircraft once it leaves the middle 80 % of the
// view; off, the view stays.
TEST(Terralevel, FollowAircraftCentresTheMapWhenTheAircraftLeavesTheMiddle) {
    for (const bool follow : {false, true}) {
        SCOPED_TRACE(follow);
        test::TempFolder folder;
        Session run(folder);
        run.moveAircraft(45, 22.5);
        std::vector<float> lefts;
        const auto look = [&] { lefts.push_back(run.surface.scale().left); };
        run.play({
            [&] {
                if (follow) {
                    run.program.mnuFollowAircraft_Click();
                }
            },
            look,
            // The view is 0.25 degrees wide: 0.09 east is inside its middle 80 %, 0.11 is not.
            [&] { run.moveAircraft(45, 22.59); },
            look,
            [&] { run.moveAircraft(45, 22.61); },
            look,
        });
        EXPECT_EQ(run.window.isChecked("mnuFollowAircraft"), follow);
        ASSERT_EQ(lefts.size(), 3u);
        EXPECT_FLOAT_EQ(lefts[0], 22.375f);
        EXPECT_FLOAT_EQ(lefts[1], 22.375f);
        EXPECT_FLOAT_EQ(lefts[2], follow ? 22.485f : 22.375f);
    }
}

TEST(Terralevel, APositionChangeReachesTheMarkerAtTheNextPoll) {
    test::TempFolder folder;
    Session run(folder);
    run.moveAircraft(45, 22.5);
    const auto markerAt = [&](double lon) {
        return run.surface.markerLeft == static_cast<float>(lon - 0.45 * run.surface.marker.width);
    };
    Clock::TimePoint changedAt;
    std::vector<Clock::TimePoint> seenAt;
    const auto look = [&] {
        if (markerAt(22.75)) {
            seenAt.push_back(run.clock.now());
        }
    };
    run.play({
        [] {},
        [&] {
            // The simulator moves the aircraft 20 ms into the wait after a poll.
            run.clock.advance(std::chrono::milliseconds(20));
            run.moveAircraft(45.25, 22.75);
            changedAt = run.clock.now();
        },
        look,
        look,
    });
    // Nothing is drawn before the next poll, which comes on the beat, 30 ms after the change.
    ASSERT_EQ(seenAt.size(), 1u);
    EXPECT_EQ(seenAt[0] - changedAt, std::chrono::milliseconds(30));
    EXPECT_LE(seenAt[0] - changedAt, 2 * std::chrono::milliseconds(LinkSettings::defaultPollMs));
    EXPECT_EQ(run.window.text("lblLon"), "22.7500000000000");
}

}  // namespace
}  // namespace tl
