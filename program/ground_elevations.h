#pragma once

#include <vector>

#include "core/ground_table_view.h"
#include "core/handler_context.h"
#include "core/map_drawing.h"
#include "editing/area_editor.h"
#include "terrain/terrain_data.h"

namespace tl {

// Areas > Ground Elevations...: the ground under every area of flatten.txt as a table; each
// covered row's "Use Suggested" sets the area's elevation to the suggested one as an area edit
// (undone with Ctrl+Z in Edit Areas), then the table shows the areas as they are.
class GroundElevations {
public:
    static const std::vector<std::string>& columns();

    GroundElevations(const HandlerContext& context, TerrainData& terrain, AreaEditor& editor,
                     MapDrawing& drawing);

    // Where the table is shown; without it the entry does nothing.
    void attachView(GroundTableView& view) { view_ = &view; }

    void mnuGroundElevations_Click();

private:
    std::vector<GroundTableView::Row> table();
    std::vector<GroundTableView::Row> useSuggested(std::size_t area);

    HandlerContext context_;
    TerrainData& terrain_;
    AreaEditor& editor_;
    MapDrawing& drawing_;
    GroundTableView* view_ = nullptr;
};

}  // namespace tl
