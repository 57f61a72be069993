#pragma once

namespace tl {

// Centres the map on the aircraft and sets its coordinate system.
class MapScaling {
public:
    virtual ~MapScaling() = default;
    // Reads the position, then centres the map on it.
    virtual void scaleMap() = 0;
    // Centres the map on the position last read.
    virtual void centreMap() = 0;
};

}  // namespace tl
