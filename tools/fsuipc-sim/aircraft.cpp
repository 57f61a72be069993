#include "tools/fsuipc-sim/aircraft.h"

#include <cmath>
#include <utility>

#include "simlink/position_conversion.h"

namespace tl::sim {

Aircraft::Aircraft(std::optional<FlightRoute> route, double metresPerSecond, const Fix& place)
    : route_(std::move(route)),
      metresPerSecond_(metresPerSecond),
      latitude_(PositionConversion::rawLatitude(place.latitude)),
      longitude_(PositionConversion::rawLongitude(place.longitude)),
      ground_(encodeGround(place.groundMetres)) {}

Aircraft Aircraft::standing(const Fix& place) {
    return Aircraft(std::nullopt, 0, place);
}

Aircraft Aircraft::flying(FlightRoute route, double metresPerSecond) {
    const Fix start = route.fixes().front();
    return Aircraft(std::move(route), metresPerSecond, start);
}

std::int32_t Aircraft::encodeGround(double metres) {
    return static_cast<std::int32_t>(std::lround(metres * 256.0));
}

void Aircraft::publish(SimulatorMemory& memory, double seconds) {
    if (route_) {
        const Fix fix = route_->at(seconds * metresPerSecond_);
        latitude_ = PositionConversion::rawLatitude(fix.latitude);
        longitude_ = PositionConversion::rawLongitude(fix.longitude);
        ground_ = encodeGround(fix.groundMetres);
    }
    memory.write(SimulatorMemory::latitudeOffset, latitude_);
    memory.write(SimulatorMemory::longitudeOffset, longitude_);
    memory.write(SimulatorMemory::groundAltitudeOffset, ground_);
}

void Aircraft::takeWrites(const SimulatorMemory& memory) {
    const auto latitude = memory.read<std::int64_t>(SimulatorMemory::latitudeOffset);
    const auto longitude = memory.read<std::int64_t>(SimulatorMemory::longitudeOffset);
    if (latitude != latitude_ || longitude != longitude_) {
        route_.reset();
        latitude_ = latitude;
        longitude_ = longitude;
    }
}

}  // namespace tl::sim
