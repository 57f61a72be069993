#pragma once

namespace tl {

// Puts the simulator's aircraft at a point of the map.
class AircraftPlacement {
public:
    virtual ~AircraftPlacement() = default;
    // Moves the aircraft to the point (degrees); a refusal or a failure is shown to the user.
    virtual void moveAircraftTo(double latitude, double longitude) = 0;
};

}  // namespace tl
