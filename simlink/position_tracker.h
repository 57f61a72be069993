#pragma once

#include "core/handler_context.h"
#include "core/map_drawing.h"
#include "core/map_scaling.h"
#include "core/map_surface.h"
#include "core/poller.h"
#include "core/position_source.h"

namespace tl {

// One poll of the aircraft: reads the position, extends the drawn track, moves the marker and
// records the position in the path unless it is the path's last point. With Follow Aircraft on,
// the map is centred again first when the aircraft has left the middle of the view. Also the
// Clear Path command.
class PositionTracker : public Poller {
public:
    // The share of the view, along each axis, that the aircraft may cross without the map moving.
    static constexpr double followShare = 0.8;

    PositionTracker(const HandlerContext& context, PositionSource& source, MapSurface& surface,
                    MapDrawing& drawing);

    // The map that Follow Aircraft centres; without one it does nothing.
    void attachMap(MapScaling& map) { map_ = &map; }

    void plotPosition() override;
    // Restarts the path at slot 1 and redraws the map.
    void cmdClear_Click();

private:
    void poll();

    HandlerContext context_;
    PositionSource& source_;
    const AircraftPosition& position_;
    PathRecord& path_;
    MapSurface& surface_;
    MapDrawing& drawing_;
    MapScaling* map_ = nullptr;
};

}  // namespace tl
