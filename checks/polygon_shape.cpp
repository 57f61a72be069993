#include "checks/polygon_shape.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <iterator>

namespace tl {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using Point = bg::model::d2::point_xy<double>;
using Segment = bg::model::segment<Point>;
using Box = bg::model::box<Point>;
// Counter-clockwise and open: the last corner joins the first without being repeated.
using Ring = bg::model::ring<Point, false, false>;
using Entry = std::pair<Box, std::size_t>;
using Side = bg::strategy::side::side_by_triangle<>;

// The longitude nearest to `previous` that names the same meridian.
double unwrap(double lon, double previous) {
    return lon + 360.0 * std::round((previous - lon) / 360.0);
}

}  // namespace

PolygonShape::PolygonShape(const std::vector<Corner>& corners) {
    points_.reserve(corners.size());
    numbers_.reserve(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Corner point = corners[i];
        if (!points_.empty()) {
            point.lon = unwrap(point.lon, points_.back().lon);
            if (point.lat == points_.back().lat && point.lon == points_.back().lon) {
                continue;
            }
        }
        points_.push_back(point);
        numbers_.push_back(i + 1);
    }
    // The closing edge repeats nothing either.
    while (points_.size() > 1 && points_.back().lat == points_.front().lat &&
           unwrap(points_.back().lon, points_.front().lon) == points_.front().lon) {
        points_.pop_back();
        numbers_.pop_back();
    }
}

std::vector<PolygonShape::Crossing> PolygonShape::crossings() const {
    const std::size_t n = points_.size();
    std::vector<Crossing> found;
    if (n < 3) {
        return found;
    }
    std::vector<Segment> edges;
    std::vector<Entry> boxes;
    edges.reserve(n);
    boxes.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Corner& from = points_[i];
        const Corner& to = points_[(i + 1) % n];
        // The closing edge may need the other wrap of its end.
        const double toLon = i + 1 == n ? unwrap(to.lon, from.lon) : to.lon;
        edges.emplace_back(Point(from.lon, from.lat), Point(toLon, to.lat));
        boxes.emplace_back(bg::return_envelope<Box>(edges.back()), i);
    }
    const bgi::rtree<Entry, bgi::quadratic<16>> index(boxes);
    std::vector<Entry> near;
    std::vector<Point> common;
    for (std::size_t i = 0; i < n; ++i) {
        near.clear();
        index.query(bgi::intersects(boxes[i].first), std::back_inserter(near));
        for (const Entry& entry : near) {
            const std::size_t j = entry.second;
            if (j <= i) {
                continue;
            }
            const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
            if (adjacent) {
                // Neighbours share a vertex; they cross when they run back over each other,
                // which needs them on one line.
                if (Side::apply(edges[i].first, edges[i].second, edges[j].first) != 0 ||
                    Side::apply(edges[i].first, edges[i].second, edges[j].second) != 0) {
                    continue;
                }
                common.clear();
                bg::intersection(edges[i], edges[j], common);
                if (common.size() < 2) {
                    continue;
                }
            } else if (!bg::intersects(edges[i], edges[j])) {
                continue;
            }
            found.emplace_back(numbers_[i], numbers_[j]);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

namespace {

Ring ringOf(const std::vector<PolygonShape::Corner>& points) {
    Ring ring;
    ring.reserve(points.size());
    for (const PolygonShape::Corner& corner : points) {
        ring.emplace_back(corner.lon, corner.lat);
    }
    return ring;
}

}  // namespace

double PolygonShape::signedArea() const {
    return bg::area(ringOf(points_));
}

double PolygonShape::perimeter() const {
    return bg::perimeter(ringOf(points_));
}

double PolygonShape::hullArea() const {
    Ring hull;
    bg::convex_hull(ringOf(points_), hull);
    return std::fabs(bg::area(hull));
}

}  // namespace tl
