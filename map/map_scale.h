#pragma once

#include "core/handler_context.h"
#include "core/map_drawing.h"
#include "core/map_scaling.h"
#include "core/map_surface.h"
#include "core/position_source.h"
#include "core/window_events.h"

namespace tl {

// The map's view: its extent, its centre on the aircraft, the coordinate system set on the surface
// and the four view buttons.
class MapScale : public MapScaling {
public:
    // Zoom stops at these extents (degrees), so that the view stays finite and non-zero and the
    // single-precision surface still resolves it: the smallest view is about 27 m across at the
    // equator, the largest holds the whole earth wherever the aircraft is.
    static constexpr float minimumExtent = 1.0f / 4096;
    static constexpr float maximumExtent = 1024.0f;

    MapScale(const HandlerContext& context, PositionSource& source, MapSurface& surface,
             MapDrawing& drawing);

    // Reads the position, centres the map on it, shows the scale and redraws.
    void scaleMap() override;
    // As scaleMap, on the position last read.
    void centreMap() override;

    // Halve or double the view, then centre it on the aircraft again. At a limit the view keeps its
    // size and is only centred again.
    void cmdZoomIn_Click();
    void cmdZoomOut_Click();
    // The mouse wheel: each step away from the user halves the view, each step towards it doubles
    // it, around the point under the pointer, which stays where it is; at a limit it stops.
    void picMap_MouseWheel(const MouseEvent& event, int steps);
    void cmdRecenter_Click() { scaleMap(); }
    void cmdRedraw_Click() { drawing_.redrawMap(); }

private:
    void centre();
    void resize(float factor);
    // Whether the view may be halved (0.5) or doubled (2) once more.
    bool mayResize(float factor) const;
    void showScale();

    HandlerContext context_;
    MapView& view_;
    PositionSource& source_;
    MapSurface& surface_;
    MapDrawing& drawing_;
};

}  // namespace tl
