#pragma once

#include "common/number_text.h"
#include "common/program_folder.h"
#include "core/error_reporter.h"
#include "core/handler_context.h"
#include "core/map_surface.h"
#include "core/window.h"
#include "model/program_state.h"
#include "tests/support/fake_simulator_link.h"

namespace tl::bench {

// The map at capacity: 127 recorded areas of 512 vertices, the current area's 512 vertices, a
// full path and the grid at its finest level, in the start view with everything switched on.
struct FullMap {
    static constexpr SurfaceScale view{8.425f, 47.585f, 0.25f, -0.25f};

    FullMap() {
        AreaTable& areas = state.areas;
        PathRecord& path = state.path;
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
        state.grid.gridLod = 15;
        Options& o = state.options;
        o.grid = o.allAreas = o.areaNumbers = o.plotPath = true;
    }

    // The painter's context with the given window.
    HandlerContext context(Window& window, ErrorReporter& errors) {
        return {window, errors, folder, numbers, state};
    }

    ProgramState state;
    ProgramFolder folder{"."};
    NumberText numbers;
    test::FakeSimulatorLink link;
};

}  // namespace tl::bench
