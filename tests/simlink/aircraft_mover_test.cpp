#include "simlink/aircraft_mover.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "simlink/position_reader.h"
#include "tests/support/fake_transport.h"
#include "tests/support/fake_window.h"

namespace tl {
namespace {

using test::FakeTransport;

// What the simulator held after each exchange of a move.
struct Snapshot {
    std::uint16_t slew;
    std::int64_t latitude;
    std::int64_t longitude;
    bool operator==(const Snapshot&) const = default;
};

struct MoverRig {
    explicit MoverRig(bool connect = true) {
        link.composeMessages();
        if (connect) {
            link.connectLink();
        }
        window.messages.clear();
        fake.onExchange = [this](RequestArea&) {
            snapshots.push_back({fake.memory.read<std::uint16_t>(SimulatorMemory::slewModeOffset),
                                 fake.memory.read<std::int64_t>(SimulatorMemory::latitudeOffset),
                                 fake.memory.read<std::int64_t>(SimulatorMemory::longitudeOffset)});
        };
    }

    FakeTransport fake;
    test::FakeWindow window;
    FsuipcClient client{fake, [this](const std::string& text) { window.showMessage(text); }};
    LinkSettings linkSettings;
    LinkControl link{client, window, linkSettings};
    ProgramState state;
    NumberText numbers;
    ErrorReporter errors{window};
    ProgramFolder folder{"."};
    HandlerContext context{window, errors, folder, numbers, state};
    PositionReader reader{context, client, link};
    AircraftMover mover{context, client, link, reader};
    std::vector<Snapshot> snapshots;
};

TEST(AircraftMoverTest, SlewOnThenThePositionThenSlewAsItWas) {
    constexpr std::int64_t bit44 = std::int64_t{1} << 44;
    constexpr std::int64_t degrees9 = std::int64_t{1000175} << 32;
    constexpr std::int64_t west = std::numeric_limits<std::int64_t>::min();
    const struct {
        double latitude, longitude;
        std::int64_t rawLatitude, rawLongitude;
    } cases[] = {
        // 10001750 x 2^32 / 90 units per degree of latitude, 2^64 / 360 of longitude.
        {-9, -90, -degrees9, -(std::int64_t{1} << 62)},
        {-81, 90, -9 * degrees9, std::int64_t{1} << 62},
        {90, 180, 10 * degrees9, west},
        {0, 180 - 360.0 / (1 << 20), 0, -(west + bit44)},
        {-90, -180 + 360.0 / (1 << 20), -10 * degrees9, west + bit44},
        {45, 540, 5 * degrees9, west},
        {-45, -540, -5 * degrees9, west},
    };
    for (const std::uint16_t slewBefore : {0, 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.latitude << " " << c.longitude << " slew " << slewBefore);
            MoverRig rig;
            rig.fake.memory.write<std::uint16_t>(SimulatorMemory::slewModeOffset, slewBefore);
            rig.fake.memory.write<std::int64_t>(SimulatorMemory::latitudeOffset, 77);
            rig.fake.memory.write<std::int64_t>(SimulatorMemory::longitudeOffset, 88);
            rig.mover.moveAircraftTo(c.latitude, c.longitude);

            const std::vector<Snapshot> expected = {
                {1, 77, 88},
                {1, c.rawLatitude, c.rawLongitude},
                {slewBefore, c.rawLatitude, c.rawLongitude},
                {slewBefore, c.rawLatitude, c.rawLongitude},  // the position read again
            };
            EXPECT_EQ(rig.snapshots, expected);
            EXPECT_TRUE(rig.window.messages.empty());
            EXPECT_EQ(rig.link.linkState(), LinkControl::Polling);
        }
    }
}

TEST(AircraftMoverTest, ThePointIsTheNextCaptureAndTheLabels) {
    MoverRig rig;
    const NumberText numbers;
    const PositionConversion conversion(numbers);
    rig.mover.moveAircraftTo(-33.9461234567891, 151.1771234567891);
    EXPECT_EQ(rig.window.text("lblLat"), conversion.coordinateText(-33.9461234567891, false));
    EXPECT_EQ(rig.window.text("lblLon"), conversion.coordinateText(151.1771234567891, false));
    EXPECT_EQ(conversion.coordinateText(rig.state.aircraft.planeLat, false),
              conversion.coordinateText(-33.9461234567891, false));
    EXPECT_EQ(conversion.coordinateText(rig.state.aircraft.planeLon, false),
              conversion.coordinateText(151.1771234567891, false));
}

TEST(AircraftMoverTest, RefusedWithAMessageAndNothingSent) {
    const struct {
        bool connected;
        double latitude;
        const char* message;
    } cases[] = {
        {false, 47.5, "Not connected to Flight Simulator: the aircraft cannot be moved."},
        {true, 90.001, "The aircraft cannot be moved past the pole."},
        {true, -91, "The aircraft cannot be moved past the pole."},
        {true, std::numeric_limits<double>::quiet_NaN(),
         "The aircraft cannot be moved past the pole."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latitude);
        MoverRig rig(c.connected);
        const int sends = rig.fake.sends;
        rig.mover.moveAircraftTo(c.latitude, 8.5);
        EXPECT_EQ(rig.fake.sends, sends);
        EXPECT_EQ(rig.window.messages, std::vector<std::string>{c.message});
    }
}

TEST(AircraftMoverTest, AFailedExchangeDropsTheLinkAndStopsTheMove) {
    MoverRig rig;
    rig.fake.memory.write<std::uint16_t>(SimulatorMemory::slewModeOffset, 0);
    rig.mover.moveAircraftTo(10, 10);
    rig.snapshots.clear();
    // The exchange that writes the position is lost: the slew mode is not touched again.
    rig.fake.sendOutcomes = {FakeTransport::Send::Deliver};
    rig.fake.failSends(FsuipcClient::maxSends, FakeTransport::Send::Fail);
    rig.mover.moveAircraftTo(20, 20);
    EXPECT_EQ(rig.snapshots.size(), 1u);
    EXPECT_EQ(rig.link.linkState(), LinkControl::NotConnected);
    EXPECT_EQ(rig.window.linkMessage,
              rig.link.msgConnectLost() + "\r\n\r\n" + LinkControl::retryNote);
    EXPECT_NE(rig.fake.memory.read<std::int64_t>(SimulatorMemory::latitudeOffset),
              PositionConversion::rawLatitude(20));
}

}  // namespace
}  // namespace tl
