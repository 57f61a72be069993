#include "interchange/geojson_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "interchange/interchange_error.h"
#include "tests/support/test_files.h"

namespace tl {
namespace {

using Position = ForeignFile::Position;

std::string collection(const std::string& features) {
    return R"({"type": "FeatureCollection", "features": [)" + features + "]}";
}

std::string feature(const std::string& properties, const std::string& geometry) {
    return R"({"type": "Feature", "properties": )" + properties + R"(, "geometry": )" + geometry +
           "}";
}

std::string reason(const std::string& text) {
    try {
        GeoJsonReader::read(text);
    } catch (const InterchangeError& error) {
        return error.what();
    }
    return "read";
}

TEST(GeoJsonReaderTest, ReadsAQgisFileWithCrsAndMultiPolygons) {
    const ForeignFile file =
        GeoJsonReader::read(test::bytesOf(TL_INTERCHANGE_FIXTURES "/qgis.geojson"));

    ASSERT_EQ(file.areas.size(), 5u);
    EXPECT_EQ(file.areas[0].name, "Apron South");
    EXPECT_EQ(file.areas[0].number, 1u);
    EXPECT_EQ(file.areas[0].elevation, 411.25);
    ASSERT_EQ(file.areas[0].positions.size(), 4u);  // the closing repeat dropped
    EXPECT_EQ(file.areas[0].positions[0].lat, 47.452301);
    EXPECT_EQ(file.areas[0].positions[0].lon, 8.548112);
    EXPECT_EQ(file.areas[0].positions[3].lat, 47.451519);

    // Two polygons of one feature: two areas, named apart, the hole of the second left out.
    EXPECT_EQ(file.nameOf(file.areas[1], ""), "Stands-1");
    EXPECT_EQ(file.nameOf(file.areas[2], ""), "Stands-2");
    EXPECT_EQ(file.areas[2].number, 2u);
    EXPECT_EQ(file.areas[2].positions.size(), 3u);
    EXPECT_EQ(file.areas[2].elevation, 410.0);
    ASSERT_EQ(file.warnings.size(), 1u);
    EXPECT_EQ(file.warnings[0], "feature 2 \"Stands\": 1 hole left out");

    // A closed line; elevation_m null gives way to ele, a number written as text.
    EXPECT_EQ(file.areas[3].name, "Service road");
    EXPECT_EQ(file.areas[3].positions.size(), 3u);
    EXPECT_EQ(file.areas[3].elevation, 408.5);

    EXPECT_EQ(file.areas[4].name, "No height");
    EXPECT_FALSE(file.areas[4].elevation.has_value());
    EXPECT_TRUE(file.refusals.empty());
}

TEST(GeoJsonReaderTest, TakesRingsAndClosedLinesAndRefusesPointsOpenLinesAndNothing) {
    const std::string square = "[[1, 2], [3, 2], [3, 4], [1, 2]]";
    const ForeignFile file = GeoJsonReader::read(collection(
        feature(R"({"name": "P", "elevation": 5})",
                R"({"type": "Point", "coordinates": [8, 47]})") +
        "," + feature(R"({"name": "None"})", "null") + "," +
        feature(R"({"name": "Closed line"})",
                R"({"type": "LineString", "coordinates": )" + square + "}") +
        "," +
        feature(
            R"({"name": "Two lines"})",
            R"({"type": "MultiLineString", "coordinates": [[[1, 2], [3, 4]], )" + square + "]}") +
        "," +
        R"({"type": "Feature", "geometry": {"type": "MultiPoint", "coordinates": [[1, 2]]}})" +
        "," +
        feature(R"({"title": "Mixed", "Name": ""})",
                R"({"type": "GeometryCollection", "geometries": [)"
                R"({"type": "Point", "coordinates": [1, 2]},)"
                R"({"type": "Polygon", "coordinates": [)" +
                    square + R"(]}, {"type": "LineString", "coordinates": )" + square + "}]}") +
        "," +
        feature(R"({"name": "Short"})",
                R"({"type": "LineString", "coordinates": [[1, 2], [3, 4], [1, 2]]})") +
        "," +
        feature(R"({"name": "Sliver"})",
                R"({"type": "Polygon", "coordinates": [[[1, 2], [3, 4], [1, 2]]]})") +
        "," +
        feature(R"({"name": "Empty"})", R"({"type": "GeometryCollection", "geometries": []})")));

    ASSERT_EQ(file.areas.size(), 4u);
    EXPECT_EQ(file.areas[0].name, "Closed line");
    EXPECT_EQ(file.areas[0].positions.size(), 3u);  // the closing repeat dropped
    // One part of two is refused; the other keeps the name without a suffix.
    EXPECT_EQ(file.nameOf(file.areas[1], ""), "Two lines");
    EXPECT_EQ(file.areas[1].positions.size(), 3u);
    // A collection's polygon and closed line, named by the first naming field that is not empty.
    EXPECT_EQ(file.nameOf(file.areas[2], ""), "Mixed-1");
    EXPECT_EQ(file.nameOf(file.areas[3], ""), "Mixed-2");
    const std::string open =
        "an open line is no area (a closed line has 4 or more positions, "
        "the last the same as the first)";
    const std::vector<std::string> refused = {
        "feature 1 \"P\": a point is no area",
        "feature 2 \"None\": it has no geometry",
        "feature 4 \"Two lines\": part 1: " + open,
        "feature 5: a point is no area",
        "feature 6 \"Mixed\": part 1: a point is no area",
        "feature 7 \"Short\": " + open,
        "feature 8 \"Sliver\": a ring of 2 positions is no area (it needs 3 or more)",
        "feature 9 \"Empty\": it has no geometry",
    };
    EXPECT_EQ(file.refusals, refused);

    const ForeignFile single = GeoJsonReader::read(
        feature(R"({"name": "Alone", "elevation_m": -3.5})",
                R"({"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 1]]]})"));
    ASSERT_EQ(single.areas.size(), 1u);
    EXPECT_EQ(single.areas[0].positions.size(), 3u);  // an open ring loses nothing
    EXPECT_EQ(single.areas[0].elevation, -3.5);
}

TEST(GeoJsonReaderTest, FindsThePositionsWhereverTheyStandAndWhateverFollowsThem) {
    // Coordinates before the type; altitudes, measures and stray values after the two numbers;
    // a member named coordinates among the properties.
    const ForeignFile file = GeoJsonReader::read(collection(
        feature(R"({"name": "Odd", "elevation_m": 7, "coordinates": "not these"})",
                R"({"coordinates": [[[1, 2, 300], [3, 4, {"m": [1, [2]]}], [5, 6, "x", [7]]],)"
                R"( [[0, 0], [1, 1]], {"hole": true}], "type": "Polygon"})") +
        "," +
        feature(R"({"name": "Multi"})",
                R"({"type": "MultiPolygon", "coordinates": [[[[9, 10], [11, 12], [13, 14]]]]})")));

    ASSERT_EQ(file.areas.size(), 2u);
    const std::vector<std::pair<double, double>> odd = {{2, 1}, {4, 3}, {6, 5}};
    ASSERT_EQ(file.areas[0].positions.size(), odd.size());
    for (std::size_t i = 0; i < odd.size(); ++i) {
        EXPECT_EQ(file.areas[0].positions[i].lat, odd[i].first);
        EXPECT_EQ(file.areas[0].positions[i].lon, odd[i].second);
    }
    EXPECT_EQ(file.areas[0].elevation, 7.0);
    EXPECT_EQ(file.warnings, std::vector<std::string>{"feature 1 \"Odd\": 2 holes left out"});
    ASSERT_EQ(file.areas[1].positions.size(), 3u);
    EXPECT_EQ(file.areas[1].positions[2].lat, 14);
    EXPECT_TRUE(file.refusals.empty());
}

TEST(GeoJsonReaderTest, RefusesFeaturesThatGiveNoAreaAndGoesOn) {
    const ForeignFile file = GeoJsonReader::read(collection(
        feature(R"({"name": "GC"})", R"({"type": "GeometryCollection", "geometries": 5})") + "," +
        feature(R"({"name": "Tall", "elevation_m": "high"})",
                R"({"type": "Point", "coordinates": [1, 2]})") +
        "," + feature(R"({"name": "Flat"})", R"({"type": "LineString", "coordinates": [[1]]})") +
        "," + feature(R"({"name": "Text"})", R"({"type": "Point", "coordinates": ["1", "2"]})") +
        "," + R"([1, 2])" + "," +
        feature(R"({"name": "Good"})",
                R"({"type": "Polygon", "coordinates": [[[1, 2], [3, 2], [3, 4]]]})") +
        "," + feature(R"({"name": "Obj"})", R"({"type": "Point", "coordinates": {"x": [1, 2]}})") +
        "," +
        feature(R"({"name": "Stray"})", R"({"type": "LineString", "coordinates": [[1, 2], "x"]})") +
        "," + feature(R"({"name": "Bare"})", R"({"type": "Polygon", "coordinates": []})") + "," +
        feature(R"({"name": "Flat"})", R"({"type": "MultiPolygon", "coordinates": [5]})") + "," +
        feature(R"({"name": "Loose"})", R"({"type": "MultiLineString", "coordinates": [5]})")));

    ASSERT_EQ(file.areas.size(), 1u);
    EXPECT_EQ(file.areas[0].name, "Good");
    const std::vector<std::string> expected = {
        "feature 1 \"GC\": the GeometryCollection holds no list of geometries",
        "feature 2 \"Tall\": the property elevation_m is not a number",
        "feature 3 \"Flat\": a position is not [longitude, latitude]",
        "feature 4 \"Text\": a position is not [longitude, latitude]",
        "feature 5: it is not a Feature",
        "feature 7 \"Obj\": the geometry Point has no coordinates",
        "feature 8 \"Stray\": a position is not [longitude, latitude]",
        "feature 9 \"Bare\": a polygon has no ring",
        "feature 10 \"Flat\": a polygon has no ring",
        "feature 11 \"Loose\": the coordinates are not a list of positions",
    };
    EXPECT_EQ(file.refusals, expected);
}

TEST(GeoJsonReaderTest, RefusesTextThatIsNotGeoJsonNamingWhere) {
    EXPECT_EQ(reason("{\"type\": \"FeatureCollection\",\n \"features\": [NaN]}").substr(0, 60),
              "parse error at line 2, column 15: syntax error while parsing");
    EXPECT_NE(reason(collection(feature("{}", "[1e5, Infinity]"))).find("parse error at line 1"),
              std::string::npos);
    EXPECT_NE(reason("{\"type\": \"Feature\"").find("unexpected end of input"), std::string::npos);
    // A number beyond a double's range, where the parser itself names no place.
    EXPECT_EQ(reason("{\"type\": \"Feature\",\n \"geometry\": {\"coordinates\": [1e400, 2]}}"),
              "parse error at line 2, column 35: a number is out of range");
    EXPECT_EQ(reason(R"({"type": "Feature", "properties": {"ele": -47.4E33333333333333}})"),
              "parse error at line 1, column 62: a number is out of range");
    EXPECT_EQ(reason(R"({"type": "Polygon", "coordinates": []})"),
              "the text is neither a GeoJSON FeatureCollection nor a Feature");
    EXPECT_EQ(reason(R"({"type": "FeatureCollection", "features": {}})"),
              "the FeatureCollection holds no list of features");
    EXPECT_NE(reason("").find("parse error at line 1, column 1"), std::string::npos);

    // Nesting is cut off at the limit, before a deep document is built.
    const std::size_t deep = GeoJsonReader::maxDepth + 1;
    EXPECT_EQ(reason(std::string(deep, '[') + std::string(deep, ']')),
              "nested deeper than 64 levels");
    EXPECT_EQ(reason(feature("{}", R"({"type": "Point", "coordinates": )" + std::string(deep, '[') +
                                       std::string(deep, ']') + "}")),
              "nested deeper than 64 levels");
    const std::string huge(100'000, '[');
    EXPECT_EQ(reason(huge), "nested deeper than 64 levels");
    const std::size_t fits = GeoJsonReader::maxDepth;
    EXPECT_EQ(reason(R"({"type": "Feature", "x": )" + std::string(fits - 1, '[') +
                     std::string(fits - 1, ']') + "}"),
              "read");
}

}  // namespace
}  // namespace tl
