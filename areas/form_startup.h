#pragma once

#include "areas/area_file.h"
#include "areas/scenery_coverage.h"
#include "areas/settings_reader.h"
#include "core/handler_context.h"
#include "core/map_drawing.h"
#include "core/map_surface.h"
#include "core/simulator_link.h"

namespace tl {

// The main window's load and first-activation handlers.
class FormStartup {
public:
    // The three readers that the load handler runs, each reporting its own failures.
    struct Readers {
        SettingsReader& settings;
        AreaFile& areas;
        SceneryCoverage& coverage;
    };

    FormStartup(const HandlerContext& context, SimulatorLink& link, MapSurface& surface,
                MapDrawing& drawing, Readers readers);

    // Puts the window into its starting state, then reads flatten.ini, flatten.txt and
    // Tilebound.dat; in a folder holding none of the program's files it first writes the default
    // flatten.ini and an empty Tilebound.dat. Failures of its own steps are reported under
    // "Form_Load".
    void Form_Load();

    // Redraws the map at the first activation when the area file named an area.
    void Form_Activate();

    bool firstActivate = false;

private:
    HandlerContext context_;
    SimulatorLink& link_;
    MapSurface& surface_;
    MapDrawing& drawing_;
    Readers readers_;
};

}  // namespace tl
