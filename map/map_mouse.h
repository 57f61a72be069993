#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/coverage_lookup.h"
#include "core/handler_context.h"
#include "core/map_drawing.h"
#include "core/map_surface.h"
#include "core/window_events.h"
#include "map/lod_cell.h"

namespace tl {

// The map's mouse: the position and cell labels under the pointer, panning by dragging, and the
// LOD 13 cell records that a double-click appends to bgl-asm.txt.
class MapMouse {
public:
    MapMouse(const HandlerContext& context, MapSurface& surface, MapDrawing& drawing,
             CoverageLookup& coverage);

    void picMap_MouseDown(const MouseEvent& event);
    void picMap_MouseMove(const MouseEvent& event);
    void picMap_MouseUp(const MouseEvent& event);
    void picMap_DblClick();

    // Where the last button went down on the map, in map coordinates.
    double dragStartX = 0;
    double dragStartY = 0;

private:
    std::filesystem::path dragCursor() const;
    std::string positionText(double degrees) const;
    std::string captureLine() const;

    HandlerContext context_;
    MapSurface& surface_;
    MapDrawing& drawing_;
    CoverageLookup& coverage_;
    // The cells the labels show for the last position under the pointer; none before the first.
    std::optional<LodCell> cell_;
};

}  // namespace tl
