#include "editing/area_hit_test.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

// Two squares on the map, the second overlapping the first's north-east corner; a reach of 0.01.
AreaModel squares() {
    AreaModel model;
    model.areas.push_back({"A", "10", {{47.0, 8.0}, {47.0, 8.2}, {47.2, 8.2}, {47.2, 8.0}}, {}});
    model.areas.push_back({"B", "10", {{47.1, 8.1}, {47.1, 8.3}, {47.3, 8.3}, {47.3, 8.1}}, {}});
    return model;
}

TEST(AreaHitTest, VerticesThenEdgesThenInsidesWithTheSelectedAndLaterAreasOnTop) {
    using K = AreaHit::Kind;
    struct Case {
        double lon;
        double lat;
        std::optional<std::size_t> preferred;
        K kind;
        std::size_t area;
        std::size_t vertex;
    };
    const Case cases[] = {
        {8.205, 47.004, {}, K::Vertex, 0, 1},  // near A's second vertex
        {8.0, 47.22, {}, K::None, 0, 0},       // beyond the reach
        {8.1, 47.005, {}, K::Edge, 0, 1},      // A's first edge, the new vertex goes second
        {7.995, 47.1, {}, K::Edge, 0, 4},      // A's closing edge: at the end
        {8.15, 47.15, {}, K::Inside, 1, 0},    // inside both: B is on top
        {8.15, 47.15, 0, K::Inside, 0, 0},     // unless A is selected
        {8.199, 47.15, {}, K::Edge, 0, 2},     // an edge of A wins over the inside of B
        {8.05, 47.05, {}, K::Inside, 0, 0},    // inside A only
        {8.25, 47.05, {}, K::None, 0, 0},      // outside both
        {8.102, 47.101, 0, K::Vertex, 1, 0},   // vertices win whatever is selected
    };
    const AreaModel model = squares();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lon << " " << c.lat);
        const AreaHit hit = AreaHitTest::find(model, c.lon, c.lat, 0.01, 0.01, c.preferred);
        EXPECT_EQ(hit.kind, c.kind);
        if (c.kind != K::None) {
            EXPECT_EQ(hit.area, c.area);
            EXPECT_EQ(hit.vertex, c.vertex);
        }
    }
    const AreaHit edge = AreaHitTest::find(model, 8.1, 47.005, 0.01, 0.01, {});
    EXPECT_DOUBLE_EQ(edge.at.lat, 47.0);
    EXPECT_DOUBLE_EQ(edge.at.lon, 8.1);
}

TEST(AreaHitTest, TheReachFollowsEachAxis) {
    const AreaModel model = squares();
    EXPECT_EQ(AreaHitTest::find(model, 8.1, 47.005, 0.01, 0.004, {}).kind, AreaHit::Kind::Inside);
    EXPECT_EQ(AreaHitTest::find(model, 8.208, 47.0, 0.01, 0.004, {}).kind, AreaHit::Kind::Vertex);
}

TEST(AreaHitTest, ClockwiseOnTheMap) {
    const std::vector<AreaTable::Vertex> counter = {{47.0, 8.0}, {47.0, 8.2}, {47.2, 8.2}};
    const std::vector<AreaTable::Vertex> clockwise(counter.rbegin(), counter.rend());
    EXPECT_FALSE(AreaHitTest::clockwise(counter));
    EXPECT_TRUE(AreaHitTest::clockwise(clockwise));
    EXPECT_FALSE(AreaHitTest::clockwise({{47.0, 8.0}, {47.1, 8.1}}));
}

}  // namespace
}  // namespace tl
