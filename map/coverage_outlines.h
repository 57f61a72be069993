#pragma once

#include "areas/coverage_list.h"
#include "core/handler_context.h"
#include "core/map_drawing.h"
#include "core/map_surface.h"

namespace tl {

// Areas > "Show Coverage": the bounds of every scenery file in Tilebound.dat as a rectangle on the
// map, with the file's name in its top-left corner where the rectangle is wide enough to hold it.
// Only the records in view are drawn.
class CoverageOutlines {
public:
    // A name is written in an outline at least this share of the view wide.
    static constexpr double nameWidthShare = 1.0 / 8;

    CoverageOutlines(const HandlerContext& context, const CoverageList& list, MapSurface& surface,
                     MapDrawing& drawing);

    void mnuShowCoverage_Click();
    // Draws the outlines when the option is on; the painter calls it under everything else.
    void draw();

private:
    HandlerContext context_;
    const CoverageList& list_;
    MapSurface& surface_;
    MapDrawing& drawing_;
};

}  // namespace tl
