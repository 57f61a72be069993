#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "editing/area_model.h"
#include "model/area_table.h"

namespace tl {

// What lies under a point of the map: an area's vertex, a point on one of its edges, or its inside.
struct AreaHit {
    enum class Kind { None, Vertex, Edge, Inside };

    Kind kind = Kind::None;
    std::size_t area = 0;
    // Vertex: the vertex hit. Edge: the vertex a new one goes before (the count for the closing
    // edge).
    std::size_t vertex = 0;
    AreaTable::Vertex at{};  // Edge: the nearest point of the edge
};

// Hit tests on the map's coordinates (x longitude, y latitude). A vertex or an edge is hit within
// `reachX` and `reachY` map units of the point; vertices win over edges and edges over insides,
// the preferred area (the selected one) over the others, and a later area over an earlier one,
// as it is drawn on top.
class AreaHitTest {
public:
    static AreaHit find(const AreaModel& model, double x, double y, double reachX, double reachY,
                        std::optional<std::size_t> preferred);

    // Whether the vertices run clockwise on the map, north up and east to the right.
    static bool clockwise(const std::vector<AreaTable::Vertex>& vertices);
};

}  // namespace tl
