#include "checks/area_checker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace tl {
namespace {

using Kinds = std::vector<std::string>;
using Corners = std::vector<std::pair<double, double>>;  // latitude, longitude

// An area as the reader gives it: its "#" on line 10, the elevation on 11, vertices from 12 on.
AreaRecord area(const Corners& corners, std::optional<std::string> elevation = "412.5") {
    AreaRecord record;
    record.name = "Apron";
    record.nameLine = 10;
    record.elevation = std::move(elevation);
    record.elevationLine = record.elevation ? 11 : 0;
    std::size_t line = 12;
    for (const auto& [lat, lon] : corners) {
        record.vertices.push_back({lat, lon, line++});
    }
    return record;
}

// A counter-clockwise circle of n vertices.
Corners circle(double lat, double lon, double radius, std::size_t n) {
    Corners corners;
    for (std::size_t i = 0; i < n; ++i) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        corners.emplace_back(lat + radius * std::sin(angle), lon + radius * std::cos(angle));
    }
    return corners;
}

// A counter-clockwise square with its south-west corner at (lat, lon).
Corners square(double lat, double lon, double side) {
    return {{lat, lon}, {lat, lon + side}, {lat + side, lon + side}, {lat + side, lon}};
}

Kinds kindsOf(const AreaRecord& record, char mark = '.') {
    const NumberText numbers(mark);
    Kinds kinds;
    for (const AreaProblem& problem : AreaChecker(numbers).check(record)) {
        kinds.push_back(problem.kind);
    }
    return kinds;
}

TEST(AreaChecker, CounterClockwiseAreasPass) {
    struct Case {
        const char* what;
        Corners corners;
    };
    const Case cases[] = {
        {"square", square(47.46, 8.55, 0.01)},
        {"triangle", {{47.1, 8.2}, {47.1, 8.3}, {47.2, 8.25}}},
        {"512-vertex circle", circle(47.46, 8.55, 0.02, 512)},
        {"across the antimeridian",
         {{-17.0, 179.99}, {-17.0, -179.99}, {-16.98, -179.99}, {-16.98, 179.99}}},
        {"across the equator", square(-0.005, 30.0, 0.01)},
        {"across the prime meridian", square(51.47, -0.005, 0.01)},
        {"tiny", square(47.0, 8.0, 1e-7)},
        {"very large", square(-40.0, -60.0, 80.0)},
        {"concave", {{0, 0}, {0, 2}, {1, 1}, {2, 2}, {2, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kindsOf(area(c.corners)), Kinds{}) << c.what;
    }
}

TEST(AreaChecker, EachProblemIsFound) {
    Corners clockwise = square(47.0, 8.0, 0.01);
    std::reverse(clockwise.begin(), clockwise.end());
    Corners circleBackwards = circle(47.46, 8.55, 0.02, 512);
    std::reverse(circleBackwards.begin(), circleBackwards.end());
    struct Case {
        const char* what;
        AreaRecord record;
        Kinds kinds;
    };
    const Case cases[] = {
        {"no vertex", area({}), {"too-few-vertices"}},
        {"one vertex", area({{47, 8}}), {"too-few-vertices"}},
        {"two vertices", area({{47, 8}, {47.1, 8}}), {"too-few-vertices"}},
        {"the same two vertices",
         area({{47, 8}, {47, 8}}),
         {"too-few-vertices", "repeated-vertex"}},
        {"clockwise", area(clockwise), {"clockwise"}},
        {"clockwise circle", area(circleBackwards), {"clockwise"}},
        {"clockwise across the antimeridian",
         area({{-17.0, 179.99}, {-16.98, 179.99}, {-16.98, -179.99}, {-17.0, -179.99}}),
         {"clockwise"}},
        {"bow tie", area({{0, 0}, {0, 1}, {1, 0}, {1, 1}}), {"self-crossing"}},
        {"repeated in a row",
         area({{47, 8}, {47, 8.1}, {47, 8.1}, {47.1, 8.1}}),
         {"repeated-vertex"}},
        {"closed by repeating the first",
         area({{47, 8}, {47, 8.1}, {47.1, 8.1}, {47, 8}}),
         {"repeated-vertex"}},
        {"on one line", area({{47, 8}, {47, 8.1}, {47, 8.2}}), {"zero-area"}},
        {"back and forth", area({{47, 8}, {47, 8.1}, {47, 8}, {47, 8.1}}), {"zero-area"}},
        {"elevation too high", area(square(47, 8, 0.01), "10000.5"), {"elevation-out-of-range"}},
        {"elevation too low", area(square(47, 8, 0.01), "-1001"), {"elevation-out-of-range"}},
        {"elevation of 1E+11",
         area(square(47, 8, 0.01), "99999999999"),
         {"elevation-out-of-range"}},
        {"elevation not a number", area(square(47, 8, 0.01), "12,5"), {"elevation-out-of-range"}},
        {"everything at once",
         area({{47, 8}, {47, 8}}, "20000"),
         {"too-few-vertices", "repeated-vertex", "elevation-out-of-range"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kindsOf(c.record), c.kinds) << c.what;
    }
}

TEST(AreaChecker, ElevationsAtTheLimitsAndWithoutALinePass) {
    for (const char* elevation : {"-1000", "10000", "0", " 412.5 ", "1E3"}) {
        EXPECT_EQ(kindsOf(area(square(47, 8, 0.01), elevation)), Kinds{}) << elevation;
    }
    EXPECT_EQ(kindsOf(area(square(47, 8, 0.01), std::nullopt)), Kinds{});
    // Read with the decimal mark of the regional settings, as the build reads it.
    EXPECT_EQ(kindsOf(area(square(47, 8, 0.01), "412,5"), ','), Kinds{});
    EXPECT_EQ(kindsOf(area(square(47, 8, 0.01), "412.5"), ','), Kinds{"elevation-out-of-range"});
}

TEST(AreaChecker, CrossingsNameTheirEdges) {
    // A star of five points drawn in one stroke: every edge crosses the two it does not touch.
    Corners star;
    for (int i = 0; i < 5; ++i) {
        const double angle = std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        star.emplace_back(std::sin(angle), std::cos(angle));
    }
    const NumberText numbers;
    const auto problems = AreaChecker(numbers).check(area(star));
    std::vector<std::string> texts;
    for (const auto& problem : problems) {
        texts.push_back(problem.text());
    }
    const std::string start = "flatten.txt:10: area 'Apron': self-crossing: ";
    const std::string end = " (edge k runs from vertex k to the next)";
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  start + "edge 1 crosses edge 3" + end, start + "edge 1 crosses edge 4" + end,
                  start + "edge 2 crosses edge 4" + end, start + "edge 2 crosses edge 5" + end,
                  start + "edge 3 crosses edge 5" + end}));
}

TEST(AreaChecker, ManyCrossingsAreCountedAfterTheFirstTen) {
    // A zigzag there and back: each edge of the way back crosses the edges of the way there.
    Corners zigzag;
    for (int i = 0; i <= 20; ++i) {
        zigzag.emplace_back(i % 2, i);
    }
    for (int i = 20; i >= 0; --i) {
        zigzag.emplace_back((i + 1) % 2, i + 0.5);
    }
    const NumberText numbers;
    const auto problems = AreaChecker(numbers).check(area(zigzag));
    ASSERT_EQ(problems.size(), AreaChecker::maxCrossings + 1);
    EXPECT_EQ(problems.back().kind, "self-crossing");
    EXPECT_EQ(problems.back().explanation.rfind("and ", 0), 0u) << problems.back().explanation;
}

TEST(AreaChecker, ProblemsNameTheVertexLinesAndKeepFileOrder) {
    const NumberText numbers;
    AreaDocument document;
    document.areas.push_back(area({{47, 8}, {47, 8.1}, {47, 8.1}, {47.1, 8.1}}));
    document.areas.push_back(area({}, "-5000"));
    document.areas.back().name = "Taxiway";
    document.areas.back().nameLine = 20;
    std::vector<std::string> texts;
    for (const auto& problem : AreaChecker(numbers).check(document)) {
        texts.push_back(problem.text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "flatten.txt:10: area 'Apron': repeated-vertex: vertex 3 (line 14) "
                         "repeats vertex 2",
                         "flatten.txt:20: area 'Taxiway': too-few-vertices: the area has 0 "
                         "vertices; an area needs at least 3",
                         "flatten.txt:20: area 'Taxiway': elevation-out-of-range: elevation "
                         "\"-5000\" is outside -1000 to 10000 metres"}));
}

// Names that give no file, or one that an earlier area's name gives already, are reported at
// the area with its line; the area a stopped read was in is left out.
TEST(AreaChecker, NamesThatTheBuildRefusesOrPassesOver) {
    struct Case {
        std::vector<std::string> names;
        bool stopped;
        std::vector<std::string> found;  // "line kind"
    };
    const Case cases[] = {
        {{"Apron", "Taxiway", "Stand 2"}, false, {}},
        {{"Apron", "apron", "APRON"}, false, {"2 duplicate-name", "3 duplicate-name"}},
        {{"", "", "CON", "con", "a.", "A"},
         false,
         {"1 empty-name", "2 empty-name", "3 bad-name", "4 bad-name", "5 bad-name"}},
        {{"Apron", "Taxiway", "APRON"}, true, {}},
#ifndef _WIN32
        // Written on Windows and in UTF-8: one file name here.
        {{"Z\xFCrich", "z\xC3\xBCrich"}, false, {"2 duplicate-name"}},
#endif
    };
    const NumberText numbers;
    for (const Case& c : cases) {
        AreaDocument document;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            document.areas.push_back(area(square(47, 8, 0.1)));
            document.areas.back().name = c.names[i];
            document.areas.back().nameLine = i + 1;
        }
        if (c.stopped) {
            document.failure = Failure(FailureCode::TypeMismatch);
        }
        std::vector<std::string> found;
        for (const AreaProblem& problem : AreaChecker(numbers).check(document)) {
            found.push_back(std::to_string(problem.nameLine) + " " + problem.kind);
        }
        EXPECT_EQ(found, c.found) << c.names.back();
    }
    AreaDocument document;
    for (const char* name : {"parking", "Parking"}) {
        document.areas.push_back(area(square(47, 8, 0.1)));
        document.areas.back().name = name;
        document.areas.back().nameLine = document.areas.size() * 5;
    }
    EXPECT_EQ(AreaChecker(numbers).check(document).at(0).text(),
              "flatten.txt:10: area 'Parking': duplicate-name: the area at line 5 ('parking') "
              "gives the same source file, Parking.sca (names that differ only in case give one "
              "file)");
}

}  // namespace
}  // namespace tl
