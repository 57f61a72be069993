#pragma once

#include <string>

#include "model/aircraft_position.h"
#include "model/area_table.h"
#include "model/background_choice.h"
#include "model/build_state.h"
#include "model/grid_settings.h"
#include "model/ground_settings.h"
#include "model/link_settings.h"
#include "model/map_view.h"
#include "model/options.h"
#include "model/path_record.h"

namespace tl {

// Everything Terralevel knows while it runs. The handlers change it; the window only shows it.
struct ProgramState {
    AreaTable areas;
    PathRecord path;
    AircraftPosition aircraft;
    MapView view;
    GridSettings grid;
    GroundSettings ground;
    LinkSettings link;
    Options options;
    BuildState build;
    BackgroundChoice background;
    // The outcome of the last command that reports one (New File, Create bgl (s)), shown below
    // the form; empty before any.
    std::string notice;

    // Gives up the captured areas and the path: the table and the path start again empty.
    void resetCapture() {
        areas.areaCount = 0;
        areas.vertexCount = 0;
        path.pathCount = 0;
    }
};

}  // namespace tl
