#include "simlink/aircraft_mover.h"

#include <array>

#include "simlink/fsuipc_byte_order.h"
#include "simlink/fsuipc_simulator_memory.h"
#include "simlink/position_conversion.h"

namespace tl {

namespace {
constexpr const char* notConnected =
    "Not connected to Flight Simulator: the aircraft cannot be moved.";
constexpr const char* pastThePole = "The aircraft cannot be moved past the pole.";

using Bytes2 = std::array<std::uint8_t, 2>;
constexpr Bytes2 slewOn{1, 0};

PositionConversion::Bytes8 littleEndian(std::int64_t value) {
    PositionConversion::Bytes8 bytes{};
    storeLittleEndian(bytes.data(), value);
    return bytes;
}
}  // namespace

AircraftMover::AircraftMover(const HandlerContext& context, FsuipcClient& client, LinkControl& link,
                             PositionSource& source)
    : context_(context), client_(client), link_(link), source_(source) {}

void AircraftMover::moveAircraftTo(double latitude, double longitude) {
    if (!link_.connected()) {
        context_.window().showMessage(notConnected);
        return;
    }
    if (!(latitude >= -90 && latitude <= 90)) {
        context_.window().showMessage(pastThePole);
        return;
    }
    const auto rawLatitude = littleEndian(PositionConversion::rawLatitude(latitude));
    const auto rawLongitude = littleEndian(PositionConversion::rawLongitude(longitude));
    Bytes2 slewBefore{};
    bool moved = false;
    context_.errors().guard("moveAircraftTo", [&] {
        // The slew mode is read in the exchange that turns it on, so that what is restored is what
        // the simulator had just before.
        moved = exchange([&](std::uint32_t& result) {
                    return client_.fsuipcRead(SimulatorMemory::slewModeOffset, slewBefore.size(),
                                              slewBefore.data(), result) &&
                           client_.fsuipcWrite(SimulatorMemory::slewModeOffset, slewOn.size(),
                                               slewOn.data(), result);
                }) &&
                exchange([&](std::uint32_t& result) {
                    return client_.fsuipcWrite(SimulatorMemory::latitudeOffset, rawLatitude.size(),
                                               rawLatitude.data(), result) &&
                           client_.fsuipcWrite(SimulatorMemory::longitudeOffset,
                                               rawLongitude.size(), rawLongitude.data(), result);
                }) &&
                exchange([&](std::uint32_t& result) {
                    return client_.fsuipcWrite(SimulatorMemory::slewModeOffset, slewBefore.size(),
                                               slewBefore.data(), result);
                });
    });
    if (moved) {
        source_.getPosition();
    }
}

bool AircraftMover::exchange(const std::function<bool(std::uint32_t&)>& queue) {
    std::uint32_t result = 0;
    if (!queue(result) || !client_.fsuipcProcess(result)) {
        link_.connectionLost();
        return false;
    }
    return true;
}

}  // namespace tl
