#include "map/map_painter.h"

#include <cmath>
#include <string>

#include "common/failure.h"
#include "common/integer_conversion.h"
#include "map/colour_text.h"
#include "map/lod_cell.h"

namespace tl {

namespace {

constexpr int thinPen = 1;
constexpr int dotPen = 3;

float single(double value) {
    return static_cast<float>(value);
}

// The magnitude of a line count, which must fit in 16 bits as well.
std::int16_t lineCount(double extent, double cellSize) {
    const std::int16_t count = floorToInt16(extent / cellSize);
    return toInt16(std::abs(static_cast<double>(count)));
}

}  // namespace

MapPainter::MapPainter(const HandlerContext& context, MapSurface& surface,
                       const SimulatorLink& link, EventPump& pump)
    : context_(context), state_(context.state()), surface_(surface), link_(link), pump_(pump) {}

void MapPainter::redrawMap() {
    context_.errors().guard("redrawMap", [&] {
        surface_.clear();
        const Options& options = state_.options;
        const AreaTable& areas = state_.areas;
        if (underlay_) {
            underlay_();
        }
        if (options.grid && link_.connected()) {
            drawGrid();
        }
        if (options.allAreas) {
            for (std::int32_t area = 1; area < areas.areaCount; ++area) {
                LinkVertices(area, areas.areaVertexCount(area), colours::black, colours::black, 0);
            }
        }
        if (options.plotPath) {
            drawPath();
        }
        drawCurrentVertices();
        if (overlay_) {
            overlay_();
        }
    });
}

void MapPainter::drawPath() {
    surface_.setPenWidth(thinPen);
    surface_.setPenColour(colours::magenta);
    const PathRecord& path = state_.path;
    for (std::int32_t slot = 1; slot <= path.pathCount; ++slot) {
        if (slot > PathRecord::capacity) {
            throw Failure(FailureCode::IndexOutOfRange);
        }
        const PathRecord::Point& p = path.at(slot);
        surface_.point(single(p.lon), single(p.lat));
    }
}

void MapPainter::drawCurrentVertices() {
    surface_.setPenWidth(dotPen);
    surface_.setPenColour(colours::blue);
    const AreaTable& areas = state_.areas;
    for (std::int32_t vertex = 1; vertex <= areas.vertexCount; ++vertex) {
        const AreaTable::Vertex& v = areas.areaPoints(areas.areaCount, vertex);
        surface_.point(single(v.lon), single(v.lat));
    }
}

void MapPainter::pauseIfStepwise(int stepwise) {
    if (stepwise == 1) {
        pump_.pause(state_.grid.linkDelay);
    }
}

void MapPainter::LinkVertices(int areaNumber, int pointCount, Colour lineColour, Colour dotColour,
                              int stepwise) {
    context_.errors().guard("LinkVertices", [&] {
        // Copies: the table may change under the yields below.
        const AreaTable& areas = state_.areas;
        const AreaTable::Vertex first = areas.areaPoints(areaNumber, 1);
        surface_.setCurrentPoint(single(first.lon), single(first.lat));
        surface_.setPenWidth(dotPen);
        surface_.point(single(first.lon), single(first.lat), dotColour);
        for (int vertex = 2; vertex <= pointCount; ++vertex) {
            const AreaTable::Vertex v = areas.areaPoints(areaNumber, vertex);
            surface_.setPenWidth(thinPen);
            surface_.lineTo(single(v.lon), single(v.lat), lineColour);
            surface_.setPenWidth(dotPen);
            surface_.point(single(v.lon), single(v.lat), dotColour);
            pauseIfStepwise(stepwise);
            pump_.yield();
        }
        surface_.setPenWidth(thinPen);
        surface_.lineTo(single(first.lon), single(first.lat), lineColour);
        surface_.setPenWidth(dotPen);
        surface_.point(single(first.lon), single(first.lat), dotColour);
        pauseIfStepwise(stepwise);
        if (areaNumber < areas.areaCount && state_.options.areaNumbers) {
            surface_.setPenColour(colours::black);
            // Appended, not " " + number: GCC 12 at -O3 takes that sum for an overlapping copy (a
            // false -Wrestrict alarm).
            std::string label(1, ' ');
            label += context_.numbers().format(static_cast<double>(areaNumber));
            surface_.text(label);
        }
        pump_.yield();
    });
}

void MapPainter::drawGrid() {
    context_.errors().guard("drawGrid", [&] {
        const int lod = state_.grid.gridLod;
        if (lod < GridSettings::lowestGridLod || lod > GridSettings::highestGridLod) {
            return;
        }
        const double rowHeight = LodCell::rowHeight(lod);
        const double columnWidth = LodCell::columnWidth(lod);
        const SurfaceScale s = surface_.scale();
        const double left = s.left;
        const double top = s.top;
        const double width = s.width;
        const double height = s.height;
        const double x0 = columnWidth * std::ceil(left / columnWidth);
        const double y0 = rowHeight * std::floor(top / rowHeight);

        surface_.setPenColour(colourFromHexText(gridColourText));
        surface_.setPenWidth(thinPen);

        const std::int16_t columns = lineCount(width, columnWidth);
        for (int i = 0; i <= columns; ++i) {
            const double x = x0 + i * columnWidth;
            surface_.line(single(x), single(top), single(x), single(top + height));
        }
        const std::int16_t rows = lineCount(height, rowHeight);
        for (int j = 0; j <= rows; ++j) {
            const double y = y0 - j * rowHeight;
            surface_.line(single(left), single(y), single(left + width), single(y));
        }
    });
}

}  // namespace tl
