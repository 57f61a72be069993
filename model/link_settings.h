#pragma once

#include <cstdint>

namespace tl {

// How the main loop keeps the link to the simulator, as flatten.ini sets it.
struct LinkSettings {
    static constexpr std::int16_t defaultPollMs = 50;
    static constexpr std::int16_t fewestPollMs = 10;
    static constexpr std::int16_t mostPollMs = 1000;

    // Milliseconds from one poll to the next; 0 polls on every turn of the loop, without pause.
    std::int16_t pollMs = defaultPollMs;
    // Whether a dropped link is tried again by itself.
    bool reconnect = true;
};

}  // namespace tl
