#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace tl {

// The outline of an area as a closed ring in the plane of longitude (x) and latitude (y), for the
// tests of its shape. Longitudes are unwrapped so that each edge takes the short way round, and a
// point equal to the one before it is dropped; edges keep the numbers of their first vertices.
class PolygonShape {
public:
    struct Corner {
        double lat = 0;
        double lon = 0;
    };
    // Two edges that meet other than at the vertex they share, by their 1-based numbers: edge k
    // runs from vertex k to the next one.
    using Crossing = std::pair<std::size_t, std::size_t>;

    explicit PolygonShape(const std::vector<Corner>& corners);

    // The number of distinct corners in a row.
    std::size_t corners() const { return points_.size(); }

    // Every pair of crossing edges, the lower number first, in order.
    std::vector<Crossing> crossings() const;
    // Positive when the corners run counter-clockwise, negative when clockwise, in square degrees.
    double signedArea() const;
    double perimeter() const;
    // The area of the smallest convex outline around the corners: 0 when they lie on one line.
    double hullArea() const;

private:
    std::vector<Corner> points_;
    std::vector<std::size_t> numbers_;  // the 1-based vertex number of each point
};

}  // namespace tl
