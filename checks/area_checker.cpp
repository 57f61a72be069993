#include "checks/area_checker.h"

#include <cmath>
#include <string>

#include "areas/area_name_check.h"
#include "checks/elevation_range.h"
#include "checks/name_clashes.h"
#include "checks/polygon_shape.h"

namespace tl {

namespace {

// An area this much smaller than the square of its outline's length has no area to speak of: its
// corners lie on one line. The ratio does not depend on the area's size.
constexpr double flatness = 1e-10;

std::string edge(std::size_t number) {
    return "edge " + std::to_string(number);
}

// Reports an outline without area, else its crossings, else a clockwise order. The folds of a flat
// outline are not reported as crossings, and the order of a crossing one means nothing.
template <typename Report>
void checkShape(const PolygonShape& shape, const Report& report) {
    const double perimeter = shape.perimeter();
    const double tiny = flatness * perimeter * perimeter;
    const double signedArea = shape.signedArea();
    if (shape.corners() < 3 || (std::fabs(signedArea) <= tiny && shape.hullArea() <= tiny)) {
        report("zero-area", "the vertices lie on one line and enclose no ground");
        return;
    }
    const auto crossings = shape.crossings();
    for (std::size_t i = 0; i < crossings.size() && i < AreaChecker::maxCrossings; ++i) {
        report("self-crossing", edge(crossings[i].first) + " crosses " + edge(crossings[i].second) +
                                    " (edge k runs from vertex k to the next)");
    }
    if (crossings.size() > AreaChecker::maxCrossings) {
        report("self-crossing", "and " +
                                    std::to_string(crossings.size() - AreaChecker::maxCrossings) +
                                    " more crossings");
    }
    if (crossings.empty() && signedArea < 0) {
        report("clockwise",
               "the vertices run clockwise; record them counter-clockwise, as the window asks");
    }
}

}  // namespace

std::vector<AreaProblem> AreaChecker::check(const AreaRecord& area) const {
    std::vector<AreaProblem> problems;
    const auto report = [&](const char* kind, std::string explanation) {
        problems.push_back({area.name, area.nameLine, kind, std::move(explanation)});
    };
    if (area.name.empty()) {
        report("empty-name",
               "the area has no name; a build passes over it and writes nothing of it");
    } else if (!AreaNameCheck::givesFiles(area.name)) {
        report("bad-name", AreaNameCheck::problem(AreaNameCheck::fileBase(area.name)) +
                               "; a build refuses the area");
    }
    const auto& vertices = area.vertices;
    std::vector<PolygonShape::Corner> corners;
    corners.reserve(vertices.size());
    for (const auto& vertex : vertices) {
        corners.push_back({vertex.lat, vertex.lon});
    }

    if (vertices.size() < 3) {
        report("too-few-vertices", "the area has " + std::to_string(vertices.size()) +
                                       (vertices.size() == 1 ? " vertex" : " vertices") +
                                       "; an area needs at least 3");
    }
    // The closing edge joins the last vertex to the first; two vertices have only one edge.
    const std::size_t edges = vertices.size() > 2 ? vertices.size() : vertices.size() / 2;
    for (std::size_t i = 0; i < edges; ++i) {
        const std::size_t next = (i + 1) % vertices.size();
        if (vertices[i].lat == vertices[next].lat &&
            std::remainder(vertices[i].lon - vertices[next].lon, 360.0) == 0) {
            report("repeated-vertex", next == 0 ? "the last vertex (line " +
                                                      std::to_string(vertices[i].line) +
                                                      ") repeats the first"
                                                : "vertex " + std::to_string(next + 1) + " (line " +
                                                      std::to_string(vertices[next].line) +
                                                      ") repeats vertex " + std::to_string(i + 1));
        }
    }

    if (vertices.size() >= 3) {
        checkShape(PolygonShape(corners), report);
    }

    if (area.elevation) {
        const std::string why = ElevationRange::problem(*area.elevation, numbers_);
        if (!why.empty()) {
            report("elevation-out-of-range", why);
        }
    }
    return problems;
}

std::vector<AreaProblem> AreaChecker::check(const AreaDocument& document) const {
    std::vector<AreaProblem> problems;
    // The area that a stopped read was in is left out: the rest of it was never read.
    const std::size_t whole = document.areas.size() - (document.failure && !document.areas.empty());
    std::vector<NameClashes::Named> names;
    for (std::size_t i = 0; i < whole; ++i) {
        names.push_back({document.areas[i].name, document.areas[i].nameLine});
    }
    const auto clashes = NameClashes::find(names);
    auto clash = clashes.begin();
    for (std::size_t i = 0; i < whole; ++i) {
        const AreaRecord& area = document.areas[i];
        if (clash != clashes.end() && clash->later == i) {
            const AreaRecord& earlier = document.areas[clash->earlier];
            problems.push_back({area.name, area.nameLine, "duplicate-name",
                                "the area at line " + std::to_string(earlier.nameLine) + " ('" +
                                    earlier.name + "') gives the same source file, " +
                                    NameClashes::sourceFile(area.name) +
                                    " (names that differ only in case give one file)"});
            ++clash;
        }
        auto found = check(area);
        problems.insert(problems.end(), std::make_move_iterator(found.begin()),
                        std::make_move_iterator(found.end()));
    }
    return problems;
}

}  // namespace tl
