#include "terrain/terrain_survey.h"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

// Degrees within which a sample counts as on an edge (about 0.1 mm), so that rounding never
// takes a sample on the edge for one inside.
constexpr double onEdge = 1e-9;

struct Box {
    double south;
    double north;
    double west;
    double east;
};

Box boxOf(const std::vector<GroundSurvey::Point>& points) {
    Box box{points.front().lat, points.front().lat, points.front().lon, points.front().lon};
    for (const auto& p : points) {
        box.south = std::min(box.south, p.lat);
        box.north = std::max(box.north, p.lat);
        box.west = std::min(box.west, p.lon);
        box.east = std::max(box.east, p.lon);
    }
    return box;
}

// The whole degrees of the tiles from `low` to `high`: a bound on a whole degree lies in the
// tile below it as well, so it asks for no tile above.
std::pair<int, int> tileRange(double low, double high) {
    const int first = static_cast<int>(std::floor(low));
    return {first, std::max(first, static_cast<int>(std::ceil(high)) - 1)};
}

bool onSegment(const GroundSurvey::Point& p, const GroundSurvey::Point& a,
               const GroundSurvey::Point& b) {
    const double cross = (b.lat - a.lat) * (p.lon - a.lon) - (b.lon - a.lon) * (p.lat - a.lat);
    const double length = std::hypot(b.lat - a.lat, b.lon - a.lon);
    return std::abs(cross) <= onEdge * length && p.lat >= std::min(a.lat, b.lat) - onEdge &&
           p.lat <= std::max(a.lat, b.lat) + onEdge && p.lon >= std::min(a.lon, b.lon) - onEdge &&
           p.lon <= std::max(a.lon, b.lon) + onEdge;
}

// Strictly inside: on no edge, and inside by the even-odd rule.
bool strictlyInside(const GroundSurvey::Point& p, const std::vector<GroundSurvey::Point>& polygon) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const auto& a = polygon[i];
        const auto& b = polygon[j];
        if (onSegment(p, a, b)) {
            return false;
        }
        if ((a.lat > p.lat) != (b.lat > p.lat) &&
            p.lon < a.lon + (p.lat - a.lat) * (b.lon - a.lon) / (b.lat - a.lat)) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

double TerrainSurvey::median(std::vector<double>& values) {
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                     values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) {
        return upper;
    }
    const double lower =
        *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

std::optional<std::vector<const TerrainTile*>> TerrainSurvey::tilesUnder(
    const std::vector<Point>& vertices) {
    const Box box = boxOf(vertices);
    const auto [south, north] = tileRange(box.south, box.north);
    const auto [west, east] = tileRange(box.west, box.east);
    std::vector<const TerrainTile*> found;
    for (int lat = south; lat <= north; ++lat) {
        for (int lon = west; lon <= east; ++lon) {
            const TerrainTile* tile = tiles_.tile({lat, lon});
            if (tile == nullptr) {
                return std::nullopt;
            }
            found.push_back(tile);
        }
    }
    return found;
}

void TerrainSurvey::addInsideSamples(const TerrainTile& tile, const std::vector<Point>& polygon,
                                     std::vector<double>& values) {
    if (polygon.size() < 3) {
        return;
    }
    const Box box = boxOf(polygon);
    const int last = tile.samplesPerSide() - 1;
    const double top = tile.corner().lat + 1;
    const double left = tile.corner().lon;
    // Each tile gives its rows but the north one and its columns but the east one: those are its
    // neighbours' south row and west column, and a sample there lies on the edge of any area that
    // reaches no farther.
    const int firstRow = std::max(1, static_cast<int>(std::floor((top - box.north) * last)));
    const int lastRow = std::min(last, static_cast<int>(std::ceil((top - box.south) * last)));
    const int firstColumn = std::max(0, static_cast<int>(std::floor((box.west - left) * last)));
    const int lastColumn =
        std::min(last - 1, static_cast<int>(std::ceil((box.east - left) * last)));
    for (int row = firstRow; row <= lastRow; ++row) {
        const double lat = tile.rowLat(row);
        if (lat <= box.south + onEdge || lat >= box.north - onEdge) {
            continue;
        }
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const Point p{lat, tile.columnLon(column)};
            if (p.lon <= box.west + onEdge || p.lon >= box.east - onEdge ||
                !strictlyInside(p, polygon)) {
                continue;
            }
            if (const auto value = tile.sample(row, column)) {
                values.push_back(*value);
            }
        }
    }
}

GroundSurvey::Ground TerrainSurvey::ground(const std::vector<Point>& vertices) {
    if (vertices.empty()) {
        return {Coverage::Void, {}};
    }
    const auto tiles = tilesUnder(vertices);
    if (!tiles) {
        return {Coverage::Outside, {}};
    }
    std::vector<double> values;
    for (const TerrainTile* tile : *tiles) {
        addInsideSamples(*tile, vertices, values);
    }
    for (const Point& vertex : vertices) {
        if (const auto value = tiles_.ground(vertex.lat, vertex.lon)) {
            values.push_back(*value);
        }
    }
    if (values.empty()) {
        return {Coverage::Void, {}};
    }
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    Figures figures;
    figures.samples = values.size();
    figures.minimum = *low;
    figures.maximum = *high;
    figures.median = median(values);
    figures.suggested = std::round(figures.median * 10) / 10;
    return {Coverage::Covered, figures};
}

std::optional<double> TerrainSurvey::edgeStep(const std::vector<Point>& vertices,
                                              double elevation) {
    if (vertices.empty()) {
        return std::nullopt;
    }
    const auto tiles = tilesUnder(vertices);
    double spacing = 1;
    for (const TerrainTile* tile : tiles ? *tiles : std::vector<const TerrainTile*>{}) {
        spacing = std::min(spacing, tile->spacing());
    }
    std::optional<double> step;
    const auto take = [&](double lat, double lon) {
        if (const auto value = tiles_.ground(lat, lon)) {
            step = std::max(step.value_or(0), std::abs(elevation - *value));
        }
    };
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Point& a = vertices[i];
        const Point& b = vertices[(i + 1) % vertices.size()];
        const double length = std::hypot(b.lat - a.lat, b.lon - a.lon);
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / spacing)));
        // From a up to, not including, b: b starts the next edge.
        for (int k = 0; k < pieces; ++k) {
            const double t = static_cast<double>(k) / pieces;
            take(a.lat + t * (b.lat - a.lat), a.lon + t * (b.lon - a.lon));
        }
    }
    return step;
}

}  // namespace tl
