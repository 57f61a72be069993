#include "simlink/position_tracker.h"

#include <string>

#include "common/colour.h"
#include "core/control_names.h"

namespace tl {

PositionTracker::PositionTracker(const HandlerContext& context, PositionSource& source,
                                 MapSurface& surface, MapDrawing& drawing)
    : context_(context),
      source_(source),
      position_(context.state().aircraft),
      path_(context.state().path),
      surface_(surface),
      drawing_(drawing) {}

void PositionTracker::plotPosition() {
    context_.errors().guard("plotPosition", [&] { poll(); });
}

void PositionTracker::poll() {
    source_.getPosition();
    const double lat = position_.planeLat;
    const double lon = position_.planeLon;
    if (map_ != nullptr && context_.state().options.followAircraft &&
        !surface_.scale().holdsInMiddle(lon, lat, followShare)) {
        map_->centreMap();
    }

    surface_.setPenWidth(1);
    surface_.setPenColour(colours::magenta);
    if (context_.state().options.plotPath) {
        surface_.point(static_cast<float>(lon), static_cast<float>(lat));
    }

    // The marker's size comes as magnitudes; y grows northward, so its top edge lies above the
    // aircraft.
    const MarkerSize marker = surface_.markerSize();
    surface_.moveMarker(static_cast<float>(lon - 0.45 * marker.width),
                        static_cast<float>(lat + 0.3 * marker.height));

    // A standing aircraft adds no point, so that the path's slots hold the flight itself.
    if (path_.endsAt(lat, lon)) {
        return;
    }
    ++path_.pathCount;
    if (path_.pathCount > PathRecord::capacity) {
        // The wrapped path starts with this position, so the redraw shows nothing of the old one.
        path_.store(1, lat, lon);
        cmdClear_Click();
    }
    context_.window().setText(controls::lblPC, std::to_string(path_.pathCount));
    path_.store(path_.pathCount, lat, lon);
}

void PositionTracker::cmdClear_Click() {
    path_.pathCount = 1;
    context_.window().setText(controls::lblPC, "1");
    drawing_.redrawMap();
}

}  // namespace tl
