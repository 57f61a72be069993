#include "map/map_scale.h"

#include <algorithm>

#include "core/control_names.h"

namespace tl {

MapScale::MapScale(const HandlerContext& context, PositionSource& source, MapSurface& surface,
                   MapDrawing& drawing)
    : context_(context),
      view_(context.state().view),
      source_(source),
      surface_(surface),
      drawing_(drawing) {}

void MapScale::scaleMap() {
    context_.errors().guard("ScaleMap", [&] {
        source_.getPosition();
        centre();
    });
}

void MapScale::centreMap() {
    context_.errors().guard("ScaleMap", [&] { centre(); });
}

void MapScale::centre() {
    const AircraftPosition& position = context_.state().aircraft;
    SurfaceScale scale;
    scale.left = static_cast<float>(position.planeLon - double{view_.mapHalfWidth});
    scale.top = static_cast<float>(position.planeLat + double{view_.mapHalfHeight});
    scale.width = view_.mapWidth;
    scale.height = -view_.mapHeight;
    surface_.setScale(scale);
    context_.window().setText(controls::lblScale, context_.numbers().pattern(
                                                      -double{surface_.scale().height}, "0.0####"));
    drawing_.redrawMap();
}

void MapScale::cmdZoomIn_Click() {
    if (std::min(view_.mapWidth, view_.mapHeight) / 2 >= minimumExtent) {
        resize(0.5f);
    }
    scaleMap();
}

void MapScale::cmdZoomOut_Click() {
    if (std::max(view_.mapWidth, view_.mapHeight) * 2 <= maximumExtent) {
        resize(2.0f);
    }
    scaleMap();
}

void MapScale::resize(float factor) {
    view_.mapWidth *= factor;
    view_.mapHeight *= factor;
    view_.mapHalfWidth *= factor;
    view_.mapHalfHeight *= factor;
}

}  // namespace tl
