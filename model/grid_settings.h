#pragma once

#include <cstdint>

namespace tl {

// Module state read from flatten.ini: the grid's LOD level and the pause between outline edges.
struct GridSettings {
    // The levels the grid can show, one Grid LOD entry each.
    static constexpr std::int16_t lowestGridLod = 5;
    static constexpr std::int16_t highestGridLod = 15;
    static constexpr std::int16_t defaultGridLod = 13;
    static constexpr std::int16_t defaultLinkDelay = 100;

    std::int16_t gridLod = defaultGridLod;
    std::int16_t linkDelay = defaultLinkDelay;
};

}  // namespace tl
