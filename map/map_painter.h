#pragma once

#include <functional>

#include "common/colour.h"
#include "common/number_text.h"
#include "core/error_reporter.h"
#include "core/event_pump.h"
#include "core/map_drawing.h"
#include "core/map_surface.h"
#include "core/simulator_link.h"
#include "core/window.h"
#include "model/area_table.h"
#include "model/grid_settings.h"
#include "model/path_record.h"

namespace tl {

// Draws the map from the data: the LOD grid, the outlines of the recorded areas, the aircraft's
// path and the vertices of the current area.
class MapPainter : public MapDrawing {
public:
    static constexpr Colour black = rgb(0, 0, 0);
    static constexpr Colour blue = rgb(0, 0, 255);
    static constexpr Colour magenta = rgb(255, 0, 255);
    // The grid colour as the program holds it; converted each time the grid is drawn.
    static constexpr const char* gridColourText = "&HDEC4B0&";

    MapPainter(MapSurface& surface, const AreaTable& areas, const PathRecord& path,
               const GridSettings& grid, const SimulatorLink& link, const Window& window,
               EventPump& pump, ErrorReporter& errors, const NumberText& numbers);

    void redrawMap() override;
    void LinkVertices(int areaNumber, int pointCount, Colour lineColour, Colour dotColour,
                      int stepwise) override;
    void drawGrid();

    // Drawn over the map at the end of every redraw (the selection of the area editing).
    void setOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }

private:
    void drawPath();
    void drawCurrentVertices();
    void pauseIfStepwise(int stepwise);

    MapSurface& surface_;
    const AreaTable& areas_;
    const PathRecord& path_;
    const GridSettings& grid_;
    const SimulatorLink& link_;
    const Window& window_;
    EventPump& pump_;
    ErrorReporter& errors_;
    const NumberText& numbers_;
    std::function<void()> overlay_;
};

}  // namespace tl
