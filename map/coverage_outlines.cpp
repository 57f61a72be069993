#include "map/coverage_outlines.h"

#include <algorithm>
#include <cmath>

#include "common/colour.h"
#include "core/control_names.h"

namespace tl {

namespace {
constexpr Colour outlineColour = rgb(0, 128, 0);
constexpr int outlinePen = 1;
}  // namespace

CoverageOutlines::CoverageOutlines(const HandlerContext& context, const CoverageList& list,
                                   MapSurface& surface, MapDrawing& drawing)
    : context_(context), list_(list), surface_(surface), drawing_(drawing) {}

void CoverageOutlines::mnuShowCoverage_Click() {
    bool& on = context_.state().options.showCoverage;
    on = !on;
    context_.window().setChecked(controls::mnuShowCoverage, on);
    drawing_.redrawMap();
}

void CoverageOutlines::draw() {
    if (!context_.state().options.showCoverage || list_.size() == 0) {
        return;
    }
    const SurfaceScale scale = surface_.scale();
    const double viewWest = std::min(scale.left, scale.left + scale.width);
    const double viewEast = std::max(scale.left, scale.left + scale.width);
    const double viewSouth = std::min(scale.top, scale.top + scale.height);
    const double viewNorth = std::max(scale.top, scale.top + scale.height);
    const double nameWidth = std::abs(double{scale.width}) * nameWidthShare;
    surface_.setPenWidth(outlinePen);
    surface_.setPenColour(outlineColour);
    for (std::size_t index = 0; index < list_.size(); ++index) {
        const CoverageList::Bounds b = list_.bounds(index);
        const double west = std::min(b.west, b.east);
        const double east = std::max(b.west, b.east);
        const double south = std::min(b.south, b.north);
        const double north = std::max(b.south, b.north);
        if (east < viewWest || west > viewEast || north < viewSouth || south > viewNorth) {
            continue;
        }
        const auto x1 = static_cast<float>(west);
        const auto x2 = static_cast<float>(east);
        const auto y1 = static_cast<float>(south);
        const auto y2 = static_cast<float>(north);
        surface_.line(x1, y2, x2, y2);
        surface_.line(x2, y2, x2, y1);
        surface_.line(x2, y1, x1, y1);
        surface_.line(x1, y1, x1, y2);
        if (east - west >= nameWidth) {
            surface_.setCurrentPoint(x1, y2);
            // The list keeps a name as its 13 columns; the blanks that fill them are not drawn.
            const std::string& name = list_.fileName(index);
            surface_.text(std::string_view(name).substr(0, name.find_last_not_of(' ') + 1));
        }
    }
}

}  // namespace tl
