#pragma once

#include <string>

namespace tl {

// Where the terrain tiles are and how far off the ground an area may be before the checks say so.
struct GroundSettings {
    static constexpr double defaultTolerance = 10;

    // flatten.ini's dem=PATH, relative to the data folder; empty: the data folder's dem/.
    std::string demFolder;
    // Metres between an area's elevation and the median of its ground; 0 turns the check off.
    double tolerance = defaultTolerance;
};

}  // namespace tl
