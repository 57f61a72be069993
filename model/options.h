#pragma once

#include <cstdint>

namespace tl {

// How captures are recorded: Area16N areas in flatten.txt, or LWM names in bgl-asm.txt.
enum class CaptureMethod : std::uint8_t { Area16N, LWM };

// The options of the Settings and Method menus; each menu entry's check mark shows one of them.
// The values before flatten.ini is read are the marks the window is built with.
struct Options {
    bool sound = true;
    bool plotPath = false;
    bool counter = false;
    bool allAreas = false;
    bool areaNumbers = false;
    bool grid = false;
    bool coords = false;
    CaptureMethod method = CaptureMethod::Area16N;
    // The Areas menu's Edit Areas: the map's mouse edits areas.
    bool editAreas = false;
    // The Areas menu's Show Coverage: the bounds of the files in Tilebound.dat on the map.
    bool showCoverage = false;
    // The Areas menu's Follow Aircraft: the map centres on the aircraft again whenever it leaves
    // the middle of the view.
    bool followAircraft = false;

    bool area16N() const { return method == CaptureMethod::Area16N; }
};

}  // namespace tl
