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
    EXPECT_EQ(file.areas[0].feature, "feature 1 \"Apron South\"");
    EXPECT_EQ(file.areas[0].elevation, 411.25);
    ASSERT_EQ(file.areas[0].positions.size(), 4u);  // the closing repeat dropped
    EXPECT_EQ(file.areas[0].positions[0].lat, 47.452301);
    EXPECT_EQ(file.areas[0].positions[0].lon, 8.548112);
    EXPECT_EQ(file.areas[0].positions[3].lat, 47.451519);

    // Two polygons of one feature: two areas, named apart, the hole of the second left out.
    EXPECT_EQ(file.areas[1].name, "Stands-1");
    EXPECT_EQ(file.areas[2].name, "Stands-2");
    EXPECT_EQ(file.areas[2].feature, "feature 2 \"Stands-2\"");
    EXPECT_EQ(file.areas[2].positions.size(), 3u);
    EXPECT_EQ(file.areas[2].elevation, 410.0);
    ASSERT_EQ(file.warnings.size(), 1u);
    EXPECT_EQ(file.warnings[0], "feature 2 \"Stands\": 1 hole left out");

    // An open line; elevation_m null gives way to ele, a number written as text.
    EXPECT_EQ(file.areas[3].name, "Service road");
    EXPECT_EQ(file.areas[3].positions.size(), 3u);
    EXPECT_EQ(file.areas[3].elevation, 408.5);

    EXPECT_EQ(file.areas[4].name, "No height");
    EXPECT_FALSE(file.areas[4].elevation.has_value());
    EXPECT_TRUE(file.refusals.empty());
}

TEST(GeoJsonReaderTest, TakesEveryGeometryThatMakesAnArea) {
    const ForeignFile file = GeoJsonReader::read(collection(
        feature(R"({"name": "P", "elevation": 5})",
                R"({"type": "Point", "coordinates": [8, 47]})") +
        "," + feature(R"({"name": "None"})", "null") + "," +
        feature(R"({"name": "Closed line"})",
                R"({"type": "LineString", "coordinates": [[1, 2], [3, 4], [5, 6], [1, 2]]})") +
        "," +
        feature(R"({"name": "Two lines"})",
                R"({"type": "MultiLineString", "coordinates": [[[1, 2], [3, 4]], [[5, 6]]]})") +
        "," + R"({"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2, 3]}})"));

    ASSERT_EQ(file.areas.size(), 6u);
    EXPECT_EQ(file.areas[0].elevation, 5.0);
    ASSERT_EQ(file.areas[0].positions.size(), 1u);
    EXPECT_EQ(file.areas[0].positions[0].lat, 47);
    EXPECT_EQ(file.areas[0].positions[0].lon, 8);
    EXPECT_TRUE(file.areas[1].positions.empty());
    EXPECT_EQ(file.areas[2].positions.size(), 3u);
    EXPECT_EQ(file.areas[3].name, "Two lines-1");
    EXPECT_EQ(file.areas[4].name, "Two lines-2");
    EXPECT_EQ(file.areas[5].name, "");  // no properties: the import refuses the empty name
    EXPECT_TRUE(file.refusals.empty());

    const ForeignFile single = GeoJsonReader::read(
        feature(R"({"name": "Alone", "elevation_m": -3.5})",
                R"({"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 1]]]})"));
    ASSERT_EQ(single.areas.size(), 1u);
    EXPECT_EQ(single.areas[0].positions.size(), 3u);  // an open ring loses nothing
    EXPECT_EQ(single.areas[0].elevation, -3.5);
}

TEST(GeoJsonReaderTest, RefusesFeaturesThatGiveNoAreaAndGoesOn) {
    const ForeignFile file = GeoJsonReader::read(collection(
        feature(R"({"name": "GC"})", R"({"type": "GeometryCollection", "geometries": []})") + "," +
        feature(R"({"name": "Tall", "elevation_m": "high"})",
                R"({"type": "Point", "coordinates": [1, 2]})") +
        "," + feature(R"({"name": "Flat"})", R"({"type": "LineString", "coordinates": [[1]]})") +
        "," + feature(R"({"name": "Text"})", R"({"type": "Point", "coordinates": ["1", "2"]})") +
        "," + R"([1, 2])" + "," +
        feature(R"({"name": "Good"})", R"({"type": "Point", "coordinates": [1, 2]})")));

    ASSERT_EQ(file.areas.size(), 1u);
    EXPECT_EQ(file.areas[0].feature, "feature 6 \"Good\"");
    const std::vector<std::string> expected = {
        "feature 1 \"GC\": the geometry \"GeometryCollection\" is not a polygon, line or point",
        "feature 2 \"Tall\": the property elevation_m is not a number",
        "feature 3 \"Flat\": a position is not [longitude, latitude]",
        "feature 4 \"Text\": a position is not [longitude, latitude]",
        "feature 5 \"\": it is not a Feature",
    };
    EXPECT_EQ(file.refusals, expected);
}

TEST(GeoJsonReaderTest, RefusesTextThatIsNotGeoJsonNamingWhere) {
    EXPECT_EQ(reason("{\"type\": \"FeatureCollection\",\n \"features\": [NaN]}").substr(0, 60),
              "parse error at line 2, column 15: syntax error while parsing");
    EXPECT_NE(reason(collection(feature("{}", "[1e5, Infinity]"))).find("parse error at line 1"),
              std::string::npos);
    EXPECT_NE(reason("{\"type\": \"Feature\"").find("unexpected end of input"), std::string::npos);
    EXPECT_EQ(reason(R"({"type": "Polygon", "coordinates": []})"),
              "the text is neither a GeoJSON FeatureCollection nor a Feature");
    EXPECT_EQ(reason(R"({"type": "FeatureCollection", "features": {}})"),
              "the FeatureCollection holds no list of features");
    EXPECT_NE(reason("").find("parse error at line 1, column 1"), std::string::npos);

    // Nesting is cut off at the limit, before a deep document is built.
    const std::size_t deep = GeoJsonReader::maxDepth + 1;
    EXPECT_EQ(reason(std::string(deep, '[') + std::string(deep, ']')),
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
