#pragma once

#include "core/map_surface.h"
#include "core/window.h"
#include "model/area_table.h"
#include "model/grid_settings.h"
#include "model/path_record.h"
#include "tests/support/fake_simulator_link.h"

namespace tl::bench {

// The map at capacity: 127 recorded areas of 512 vertices, the current area's 512 vertices, a
// full path and the grid at its finest level, in the start view with everything switched on.
struct FullMap {
    static constexpr SurfaceScale view{8.425f, 47.585f, 0.25f, -0.25f};

    FullMap() {
        for (int a = 1; a <= AreaTable::maxAreas; ++a) {
            for (int v = 1; v <= AreaTable::maxVertices; ++v) {
                areas.setAreaPoint(a, v, 47.35 + a * 0.001 + v * 0.0001, 8.45 + v * 0.0002);
            }
            areas.setAreaVertexCount(a, AreaTable::maxVertices);
        }
        areas.areaCount = AreaTable::maxAreas;
        areas.vertexCount = AreaTable::maxVertices;
        for (int k = 1; k <= PathRecord::capacity; ++k) {
            path.store(k, 47.35 + k * 0.000003, 8.45 + k * 0.000003);
        }
        path.pathCount = PathRecord::capacity;
        grid.gridLod = 15;
    }

    static void switchEverythingOn(Window& window) {
        for (const char* entry : {"mnuGrid", "mnuAllAreas", "mnuAreaNumbers", "mnuPlotPath"}) {
            window.setChecked(entry, true);
        }
    }

    AreaTable areas;
    PathRecord path;
    GridSettings grid;
    test::FakeSimulatorLink link;
};

}  // namespace tl::bench
