#include "tools/fsuipc-sim/aircraft.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "simlink/position_conversion.h"

namespace tl::sim {
namespace {

TEST(Aircraft, GroundEncoding) {
    EXPECT_EQ(Aircraft::encodeGround(432.25), 110656);
    EXPECT_EQ(Aircraft::encodeGround(-0.5), -128);
}

TEST(Aircraft, WrittenPositionMovesAFlyingAircraft) {
    SimulatorMemory memory;
    Aircraft aircraft = Aircraft::flying(FlightRoute::demo(), 100);
    aircraft.publish(memory, 0);
    const auto start = memory.read<std::int64_t>(SimulatorMemory::latitudeOffset);
    EXPECT_EQ(start, PositionConversion::rawLatitude(FlightRoute::demo().fixes().front().latitude));
    aircraft.takeWrites(memory);  // nothing written: it flies on
    aircraft.publish(memory, 10);
    EXPECT_NE(memory.read<std::int64_t>(SimulatorMemory::latitudeOffset), start);

    memory.write<std::int64_t>(SimulatorMemory::longitudeOffset, 12345);
    aircraft.takeWrites(memory);
    const auto latitude = memory.read<std::int64_t>(SimulatorMemory::latitudeOffset);
    const auto ground = memory.read<std::int32_t>(SimulatorMemory::groundAltitudeOffset);
    aircraft.publish(memory, 100);
    EXPECT_EQ(memory.read<std::int64_t>(SimulatorMemory::longitudeOffset), 12345);
    EXPECT_EQ(memory.read<std::int64_t>(SimulatorMemory::latitudeOffset), latitude);
    EXPECT_EQ(memory.read<std::int32_t>(SimulatorMemory::groundAltitudeOffset), ground);
}

TEST(Aircraft, StandingAircraftStays) {
    SimulatorMemory memory;
    Aircraft aircraft = Aircraft::standing(Fix{-33.5, 151.25, 12.5});
    for (const double seconds : {0.0, 50.0, 5000.0}) {
        aircraft.publish(memory, seconds);
        EXPECT_EQ(memory.read<std::int64_t>(SimulatorMemory::latitudeOffset),
                  PositionConversion::rawLatitude(-33.5));
        EXPECT_EQ(memory.read<std::int64_t>(SimulatorMemory::longitudeOffset),
                  PositionConversion::rawLongitude(151.25));
        EXPECT_EQ(memory.read<std::int32_t>(SimulatorMemory::groundAltitudeOffset), 3200);
    }
}

}  // namespace
}  // namespace tl::sim
