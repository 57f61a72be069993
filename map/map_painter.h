#pragma once

#include <functional>

#include "common/colour.h"
#include "core/event_pump.h"
#include "core/handler_context.h"
#include "core/map_drawing.h"
#include "core/map_surface.h"
#include "core/simulator_link.h"

namespace tl {

// Draws the map from the data: the LOD grid, the outlines of the recorded areas, the aircraft's
// path and the vertices of the current area.
class MapPainter : public MapDrawing {
public:
    // The grid colour as the program holds it; converted each time the grid is drawn.
    static constexpr const char* gridColourText = "&HDEC4B0&";

    MapPainter(const HandlerContext& context, MapSurface& surface, const SimulatorLink& link,
               EventPump& pump);

    void redrawMap() override;
    void LinkVertices(int areaNumber, int pointCount, Colour lineColour, Colour dotColour,
                      int stepwise) override;
    void drawGrid();

    // Drawn over the map at the end of every redraw (the selection of the area editing).
    void setOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }
    // Drawn first at every redraw, under the grid (the coverage outlines).
    void setUnderlay(std::function<void()> underlay) { underlay_ = std::move(underlay); }

private:
    void drawPath();
    void drawCurrentVertices();
    void pauseIfStepwise(int stepwise);

    HandlerContext context_;
    const ProgramState& state_;
    MapSurface& surface_;
    const SimulatorLink& link_;
    EventPump& pump_;
    std::function<void()> overlay_;
    std::function<void()> underlay_;
};

}  // namespace tl
