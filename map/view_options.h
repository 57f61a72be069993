#pragma once

#include "core/coverage_lookup.h"
#include "core/handler_context.h"
#include "core/map_drawing.h"
#include "core/map_surface.h"
#include "core/option_marks.h"

namespace tl {

// The menu entries of the view and behaviour options: each click changes the option in the
// program's state, and the entry's check mark shows it.
class ViewOptions {
public:
    // Entries "LOD  5" to "LOD 15", indexes 0 to 10.
    static constexpr int gridLodEntries =
        GridSettings::highestGridLod - GridSettings::lowestGridLod + 1;

    ViewOptions(const HandlerContext& context, MapSurface& surface, MapDrawing& drawing,
                const CoverageLookup& coverage);

    void mnuSound_Click();
    void mnuPlotPath_Click();
    void mnuCounter_Click();
    void mnuAllAreas_Click();
    void mnuAreaNumbers_Click();
    void mnuGrid_Click();
    void mnuCoords_Click();
    void mnuGridLod_Click(int index);
    void mnuMethodArea16N_Click();
    void mnuMethodLWM_Click();
    void mnuFollowAircraft_Click();

private:
    void toggle(bool Options::*option);
    void dropCapturedAreas();
    void selectMethod(CaptureMethod method);

    HandlerContext context_;
    ProgramState& state_;
    MapSurface& surface_;
    MapDrawing& drawing_;
    const CoverageLookup& coverage_;
    OptionMarks marks_;
};

}  // namespace tl
