#include "map/map_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
    showScale();
    drawing_.redrawMap();
}

void MapScale::showScale() {
    context_.window().setText(controls::lblScale, context_.numbers().pattern(
                                                      -double{surface_.scale().height}, "0.0####"));
}

bool MapScale::mayResize(float factor) const {
    return factor < 1 ? std::min(view_.mapWidth, view_.mapHeight) * factor >= minimumExtent
                      : std::max(view_.mapWidth, view_.mapHeight) * factor <= maximumExtent;
}

void MapScale::cmdZoomIn_Click() {
    if (mayResize(0.5f)) {
        resize(0.5f);
    }
    scaleMap();
}

void MapScale::cmdZoomOut_Click() {
    if (mayResize(2.0f)) {
        resize(2.0f);
    }
    scaleMap();
}

void MapScale::picMap_MouseWheel(const MouseEvent& event, int steps) {
    const float factor = steps > 0 ? 0.5f : 2.0f;
    int resized = 0;
    for (int step = 0; step < std::abs(steps) && mayResize(factor); ++step) {
        resize(factor);
        ++resized;
    }
    if (resized == 0) {
        return;
    }
    context_.errors().guard("picMap_MouseWheel", [&] {
        const float change = std::pow(factor, static_cast<float>(resized));
        SurfaceScale scale = surface_.scale();
        scale.left = event.x - (event.x - scale.left) * change;
        scale.top = event.y - (event.y - scale.top) * change;
        scale.width = view_.mapWidth;
        scale.height = -view_.mapHeight;
        surface_.setScale(scale);
        showScale();
        drawing_.redrawMap();
    });
}

void MapScale::resize(float factor) {
    view_.mapWidth *= factor;
    view_.mapHeight *= factor;
    view_.mapHalfWidth *= factor;
    view_.mapHalfHeight *= factor;
}

}  // namespace tl
