#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "areas/capture_commands.h"
#include "common/program_folder.h"
#include "common/text_file.h"
#include "core/control_names.h"
#include "program/main_loop.h"
#include "simlink/aircraft_mover.h"
#include "simlink/fsuipc_simulator_memory.h"
#include "simlink/position_reader.h"
#include "simlink/position_tracker.h"
#include "simlink/posix/posix_transport.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_event_pump.h"
#include "tests/support/fake_window.h"
#include "tests/support/recording_surface.h"
#include "tests/support/temp_folder.h"
#include "tools/fsuipc-sim/sim_process.h"

namespace tl {
namespace {

class NoDrawing : public MapDrawing {
public:
    void redrawMap() override {}
    void LinkVertices(int, int, Colour, Colour, int) override {}
};

std::string simulatorPath() {
    return (ProgramFolder::ofExecutable().path().parent_path() / "bin" / "fsuipc-sim").string();
}

// Terralevel's main loop polling fsuipc-sim over the real transport; `onTurn` runs at every wait
// for events, each of which lasts until the next poll on the loop's clock.
struct PollingRig {
    PollingRig() {
        state.options.plotPath = true;
        pump.clock = &clock;
    }

    void run(const std::function<void(int turn)>& onTurn) {
        int turn = 0;
        pump.onYield = [&] {
            ++turn;
            onTurn(turn);
            if (turn >= 400) {
                link.cmdExit_Click();
            }
        };
        loop.Main();
    }

    PosixTransport transport;
    test::FakeWindow window;
    test::FakeClock clock;
    test::FakeEventPump pump;
    FsuipcClient client{transport, [this](const std::string& text) { window.showMessage(text); }};
    LinkSettings linkSettings;
    LinkControl link{client, window, linkSettings};
    ErrorReporter errors{window};
    NumberText numbers;
    test::TempFolder temp;
    ProgramFolder folder{temp.path()};
    ProgramState state;
    AircraftPosition& position = state.aircraft;
    PathRecord& path = state.path;
    HandlerContext context{window, errors, folder, numbers, state};
    PositionReader reader{context, client, link};
    test::RecordingSurface surface;
    NoDrawing drawing;
    PositionTracker tracker{context, reader, surface, drawing};
    CaptureCommands capture{context, reader, drawing, surface, link};
    MainLoop loop{window, pump, errors, client, link, tracker, clock, state.link};

    // Whether the position labels show as current.
    bool positionShownCurrent() const {
        for (const std::string_view label : controls::positionLabels) {
            if (!window.isEnabled(label)) {
                return false;
            }
        }
        return true;
    }
};

TEST(PositionSimTest, LabelsFollowTheAircraftFlyingTheDemoCircuit) {
    ASSERT_TRUE(std::filesystem::exists(simulatorPath())) << "build fsuipc-sim first";
    sim::SimProcess simulator(simulatorPath(), {"--demo", "--speed", "2000"});
    PollingRig rig;
    std::set<std::string> places;
    rig.run([&](int turn) {
        places.insert(rig.window.text("lblLat") + " " + rig.window.text("lblLon"));
        if (turn == 50) {
            rig.link.cmdExit_Click();
        }
        rig.transport.sleep(2);
    });

    EXPECT_TRUE(rig.window.messages.empty());
    EXPECT_EQ(rig.path.pathCount, 50);
    EXPECT_GT(places.size(), 40u);
    EXPECT_GT(rig.position.planeLat, 47.44);
    EXPECT_LT(rig.position.planeLat, 47.49);
    EXPECT_GT(rig.position.planeLon, 8.53);
    EXPECT_LT(rig.position.planeLon, 8.58);
    const double ground = rig.numbers.parse(rig.window.text("lblGroundAlt"));
    EXPECT_GE(ground, 424);
    EXPECT_LE(ground, 452);
    EXPECT_EQ(rig.window.text("lblPC"), "50");
    EXPECT_EQ(rig.surface.markerMoves, 50);
    EXPECT_EQ(rig.surface.markerLeft,
              static_cast<float>(rig.position.planeLon - 0.45 * rig.surface.marker.width));
}

TEST(PositionSimTest, ClosingTheSimulatorWhilePollingShowsTheLostLinkOnce) {
    ASSERT_TRUE(std::filesystem::exists(simulatorPath())) << "build fsuipc-sim first";
    sim::SimProcess simulator(simulatorPath(), {"--demo"});
    PollingRig rig;
    AircraftPosition lastGood;
    int failedAt = 0;
    rig.run([&](int turn) {
        if (turn == 5) {
            lastGood = rig.position;
            simulator.stop();
        }
        if (rig.link.linkState() != LinkControl::Polling && failedAt == 0) {
            failedAt = turn;
        }
        if (turn == failedAt + 20 && failedAt != 0) {
            rig.link.cmdExit_Click();
        }
    });

    EXPECT_EQ(failedAt, 6);
    EXPECT_TRUE(rig.window.messages.empty());
    EXPECT_EQ(
        rig.window.linkMessages,
        std::vector<std::string>{rig.link.msgConnectLost() + "\r\n\r\n" + LinkControl::retryNote});
    EXPECT_EQ(rig.window.text("cmdStatus"), "Connect");
    EXPECT_EQ(rig.link.linkState(), LinkControl::NotConnected);
    EXPECT_FALSE(rig.client.isOpen());
    // The failed poll went on with the last good position, which the path already ends with, so
    // it recorded nothing; no poll followed it.
    EXPECT_EQ(rig.path.pathCount, 5);
    EXPECT_EQ(rig.position.planeLat, lastGood.planeLat);
    EXPECT_EQ(rig.path.at(5).lon, lastGood.planeLon);
}

TEST(PositionSimTest, PollingResumesByItselfWhenTheSimulatorComesBack) {
    ASSERT_TRUE(std::filesystem::exists(simulatorPath())) << "build fsuipc-sim first";
    auto simulator =
        std::make_unique<sim::SimProcess>(simulatorPath(), std::vector<std::string>{"--demo"});
    PollingRig rig;
    int lostAt = 0;
    Clock::TimePoint restartedAt;
    Clock::TimePoint backAt;
    std::int32_t countWhenBack = 0;
    rig.run([&](int turn) {
        if (turn == 5) {
            simulator->stop();
        }
        if (lostAt == 0 && rig.link.linkState() == LinkControl::NotConnected) {
            lostAt = turn;
        }
        if (lostAt != 0 && turn == lostAt + 3) {
            // Two silent tries have failed by now; the user starts the simulator again.
            simulator = std::make_unique<sim::SimProcess>(simulatorPath(),
                                                          std::vector<std::string>{"--demo"});
            restartedAt = rig.clock.now();
        }
        if (countWhenBack == 0 && lostAt != 0 && rig.link.linkState() == LinkControl::Polling) {
            countWhenBack = rig.path.pathCount;
            backAt = rig.clock.now();
        }
        if (countWhenBack != 0 && rig.path.pathCount == countWhenBack + 10) {
            rig.link.cmdExit_Click();
        }
    });

    EXPECT_TRUE(rig.window.messages.empty());
    EXPECT_EQ(rig.window.linkMessages.size(), 1u);
    // The box closed itself when the link was back.
    EXPECT_TRUE(rig.window.linkMessage.empty());
    EXPECT_EQ(rig.window.text("cmdStatus"), "Pause");
    EXPECT_EQ(rig.link.linkState(), LinkControl::Polling);
    EXPECT_EQ(rig.path.pathCount, countWhenBack + 10);
    // Back at the first try after the simulator was there again, at most two seconds later.
    EXPECT_GT(backAt, restartedAt);
    EXPECT_LE(backAt - restartedAt, ReconnectPolicy::interval);
}

TEST(PositionSimTest, AMovedAircraftStaysWherePutAndSlewModeIsAsItWas) {
    ASSERT_TRUE(std::filesystem::exists(simulatorPath())) << "build fsuipc-sim first";
    sim::SimProcess simulator(simulatorPath(), {"--demo", "--speed", "2000"});
    PollingRig rig;
    rig.link.composeMessages();
    rig.link.connectLink();
    ASSERT_TRUE(rig.link.connected());
    AircraftMover mover(rig.context, rig.client, rig.link, rig.reader);
    const PositionConversion conversion(rig.numbers);
    const auto slewMode = [&rig] {
        std::uint16_t slew = 9;
        std::uint32_t result = 0;
        EXPECT_TRUE(rig.client.fsuipcRead(SimulatorMemory::slewModeOffset, 2, &slew, result) &&
                    rig.client.fsuipcProcess(result));
        return slew;
    };
    const struct {
        double lat, lon;
        std::uint16_t slew;
    } points[] = {
        {-33.9461234567891, 151.1771234567891, 0},
        {64.0000000000001, -179.9999999999999, 1},
        {-0.0000000000001, 179.9999999999999, 0},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.lat << " " << p.lon);
        std::uint32_t result = 0;
        ASSERT_TRUE(rig.client.fsuipcWrite(SimulatorMemory::slewModeOffset, 2, &p.slew, result) &&
                    rig.client.fsuipcProcess(result));
        mover.moveAircraftTo(p.lat, p.lon);
        for (int poll = 0; poll < 5; ++poll) {
            rig.transport.sleep(20);
            rig.reader.getPosition();
            EXPECT_EQ(rig.window.text("lblLat"), conversion.coordinateText(p.lat, false));
            EXPECT_EQ(rig.window.text("lblLon"), conversion.coordinateText(p.lon, false));
        }
        EXPECT_EQ(slewMode(), p.slew);
    }
    EXPECT_TRUE(rig.window.messages.empty());
}

// With the simulator stopped, Add Vertex takes nothing and the position labels show greyed; once
// the simulator is back and the link with it, the labels are current and Add Vertex takes the
// position again.
TEST(PositionSimTest, AddVertexWithTheSimulatorStoppedIsRefusedUntilTheLinkIsBack) {
    ASSERT_TRUE(std::filesystem::exists(simulatorPath())) << "build fsuipc-sim first";
    auto simulator =
        std::make_unique<sim::SimProcess>(simulatorPath(), std::vector<std::string>{"--demo"});
    PollingRig rig;
    rig.window.setText("txtArea", "Apron");
    rig.window.setText("txtElevation", "412.5");
    int lostAt = 0;
    int backAt = 0;
    bool currentWhileLost = true;
    rig.run([&](int turn) {
        if (turn == 2) {
            rig.capture.cmdAddArea_Click();
            rig.capture.cmdAddVertex_Click();
        }
        if (turn == 5) {
            simulator->stop();
        }
        if (lostAt == 0 && rig.link.linkState() == LinkControl::NotConnected) {
            lostAt = turn;
            currentWhileLost = rig.positionShownCurrent();
            rig.capture.cmdAddVertex_Click();
            simulator = std::make_unique<sim::SimProcess>(simulatorPath(),
                                                          std::vector<std::string>{"--demo"});
        }
        if (lostAt != 0 && backAt == 0 && rig.link.linkState() == LinkControl::Polling) {
            backAt = turn;
        }
        if (backAt != 0 && turn == backAt + 2) {
            rig.capture.cmdAddVertex_Click();
            rig.link.cmdExit_Click();
        }
    });

    ASSERT_NE(lostAt, 0);
    ASSERT_NE(backAt, 0);
    EXPECT_FALSE(currentWhileLost);
    EXPECT_TRUE(rig.positionShownCurrent());
    EXPECT_EQ(rig.window.messages, std::vector<std::string>{CaptureCommands::staleRefusal});
    EXPECT_EQ(rig.state.areas.vertexCount, 2);
    const std::vector<std::string> lines = TextFile::splitLines(rig.temp.read("flatten.txt"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "#Apron");
}

}  // namespace
}  // namespace tl
