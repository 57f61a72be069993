#include "editing/area_hit_test.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/ring.hpp>

namespace tl {

namespace {

namespace bg = boost::geometry;
using Point = bg::model::d2::point_xy<double>;
// Counter-clockwise and open, as the areas are recorded: the last vertex joins the first.
using Ring = bg::model::ring<Point, false, false>;

Ring ringOf(const std::vector<AreaTable::Vertex>& vertices) {
    Ring ring;
    for (const AreaTable::Vertex& v : vertices) {
        ring.push_back(Point(v.lon, v.lat));
    }
    return ring;
}

// Distances measured in reaches, so that 1 is the edge of the reach along either axis.
struct Reach {
    double x;
    double y;
    double reachX;
    double reachY;

    double squared(double lon, double lat) const {
        const double dx = (lon - x) / reachX;
        const double dy = (lat - y) / reachY;
        return dx * dx + dy * dy;
    }
};

// The areas in the order they are tried: the preferred one, then from the last to the first.
std::vector<std::size_t> order(std::size_t count, std::optional<std::size_t> preferred) {
    std::vector<std::size_t> areas;
    if (preferred && *preferred < count) {
        areas.push_back(*preferred);
    }
    for (std::size_t area = count; area > 0; --area) {
        if (area - 1 != preferred) {
            areas.push_back(area - 1);
        }
    }
    return areas;
}

std::optional<AreaHit> vertexHit(const EditArea& area, std::size_t number, const Reach& reach) {
    std::optional<AreaHit> best;
    double nearest = 1;
    for (std::size_t v = 0; v < area.vertices.size(); ++v) {
        const double d = reach.squared(area.vertices[v].lon, area.vertices[v].lat);
        if (d <= nearest) {
            nearest = d;
            best = AreaHit{AreaHit::Kind::Vertex, number, v, area.vertices[v]};
        }
    }
    return best;
}

std::optional<AreaHit> edgeHit(const EditArea& area, std::size_t number, const Reach& reach) {
    const auto& vertices = area.vertices;
    std::optional<AreaHit> best;
    double nearest = 1;
    for (std::size_t v = 0; vertices.size() >= 2 && v < vertices.size(); ++v) {
        const AreaTable::Vertex& a = vertices[v];
        const AreaTable::Vertex& b = vertices[(v + 1) % vertices.size()];
        // The nearest point of the edge, worked out in reaches.
        const double ex = (b.lon - a.lon) / reach.reachX;
        const double ey = (b.lat - a.lat) / reach.reachY;
        const double px = (reach.x - a.lon) / reach.reachX;
        const double py = (reach.y - a.lat) / reach.reachY;
        const double length = ex * ex + ey * ey;
        const double t = length > 0 ? std::clamp((px * ex + py * ey) / length, 0.0, 1.0) : 0.0;
        const AreaTable::Vertex at{a.lat + t * (b.lat - a.lat), a.lon + t * (b.lon - a.lon)};
        const double d = reach.squared(at.lon, at.lat);
        if (d <= nearest) {
            nearest = d;
            best = AreaHit{AreaHit::Kind::Edge, number, v + 1, at};
        }
    }
    return best;
}

}  // namespace

AreaHit AreaHitTest::find(const AreaModel& model, double x, double y, double reachX, double reachY,
                          std::optional<std::size_t> preferred) {
    const Reach reach{x, y, reachX, reachY};
    const std::vector<std::size_t> areas = order(model.areas.size(), preferred);
    for (const std::size_t area : areas) {
        if (auto hit = vertexHit(model.areas[area], area, reach)) {
            return *hit;
        }
    }
    for (const std::size_t area : areas) {
        if (auto hit = edgeHit(model.areas[area], area, reach)) {
            return *hit;
        }
    }
    for (const std::size_t area : areas) {
        const auto& vertices = model.areas[area].vertices;
        if (vertices.size() >= 3 && bg::within(Point(x, y), ringOf(vertices))) {
            return AreaHit{AreaHit::Kind::Inside, area, 0, {}};
        }
    }
    return {};
}

bool AreaHitTest::clockwise(const std::vector<AreaTable::Vertex>& vertices) {
    return vertices.size() >= 3 && bg::area(ringOf(vertices)) < 0;
}

}  // namespace tl
