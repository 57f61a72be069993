#include "interchange/area_export.h"

#include <gtest/gtest.h>

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "interchange/interchange_error.h"
#include "tests/support/temp_folder.h"

namespace tl {
namespace {

using Json = nlohmann::json;
using Tree = boost::property_tree::ptree;

// Four areas: a polygon, a line, a point, and one with an elevation that is no number and no
// vertices. The name of the first is Windows-1252 text.
const std::string areaText =
    "\r\n#Z\xFCrich \x80\r\n412.5\r\n47.1 8.2\r\n47.2 8.3\r\n47.3 8.25\r\n"
    "\r\n#Line\r\n-3\r\n-33.5 151.25\r\n-33.6 151.5\r\n"
    "\r\n#Dot\r\n5E-05\r\n0.1 0.2\r\n"
    "\r\n#Odd\x01\r\n12m\r\n";

AreaDocument document() {
    return AreaDocument::parse(areaText, NumberText());
}

TEST(AreaExportTest, WritesGeoJsonFeaturesWithClosedRingsInLongitudeLatitudeOrder) {
    const Json collection =
        Json::parse(AreaExport::text(document().areas, InterchangeFormat::GeoJson, NumberText()));

    EXPECT_EQ(collection["type"], "FeatureCollection");
    const Json& features = collection["features"];
    ASSERT_EQ(features.size(), 4u);
    EXPECT_EQ(features[0]["properties"],
              Json::parse(R"({"name": "Zürich €", "elevation_m": 412.5})"));
    EXPECT_EQ(features[0]["geometry"], Json::parse(R"({"type": "Polygon", "coordinates":
                  [[[8.2, 47.1], [8.3, 47.2], [8.25, 47.3], [8.2, 47.1]]]})"));
    EXPECT_EQ(
        features[1]["geometry"],
        Json::parse(R"({"type": "LineString", "coordinates": [[151.25, -33.5], [151.5, -33.6]]})"));
    EXPECT_EQ(features[1]["properties"]["elevation_m"], -3.0);
    EXPECT_EQ(features[2]["geometry"],
              Json::parse(R"({"type": "Point", "coordinates": [0.2, 0.1]})"));
    EXPECT_EQ(features[2]["properties"]["elevation_m"], 5e-05);
    EXPECT_TRUE(features[3]["geometry"].is_null());
    EXPECT_TRUE(features[3]["properties"]["elevation_m"].is_null());
}

TEST(AreaExportTest, WritesKmlPlacemarksAtTheirAbsoluteElevation) {
    std::istringstream text(
        AreaExport::text(document().areas, InterchangeFormat::Kml, NumberText()));
    Tree tree;
    boost::property_tree::read_xml(text, tree);

    const Tree& kml = tree.get_child("kml");
    EXPECT_EQ(kml.get<std::string>("<xmlattr>.xmlns"), "http://www.opengis.net/kml/2.2");
    const Tree& doc = kml.get_child("Document");
    EXPECT_EQ(doc.get<std::string>("Style.<xmlattr>.id"), "flatten");
    EXPECT_EQ(doc.get<std::string>("Style.LineStyle.color"), "ff0000c0");
    std::vector<const Tree*> marks;
    for (const auto& [key, sub] : doc) {
        if (key == "Placemark") {
            marks.push_back(&sub);
        }
    }
    ASSERT_EQ(marks.size(), 4u);

    const Tree& apron = *marks[0];
    EXPECT_EQ(apron.get<std::string>("name"), "Zürich €");
    EXPECT_EQ(apron.get<std::string>("styleUrl"), "#flatten");
    EXPECT_EQ(apron.get<std::string>("ExtendedData.Data.<xmlattr>.name"), "elevation_m");
    EXPECT_EQ(apron.get<std::string>("ExtendedData.Data.value"), "412.5");
    EXPECT_EQ(apron.get<std::string>("Polygon.altitudeMode"), "absolute");
    EXPECT_EQ(apron.get<std::string>("Polygon.outerBoundaryIs.LinearRing.coordinates"),
              "\n8.2,47.1,412.5\n8.3,47.2,412.5\n8.25,47.3,412.5\n8.2,47.1,412.5\n");

    EXPECT_EQ(marks[1]->get<std::string>("LineString.coordinates"),
              "\n151.25,-33.5,-3\n151.5,-33.6,-3\n");
    EXPECT_EQ(marks[2]->get<std::string>("Point.coordinates"), "\n0.2,0.1,5e-05\n");
    EXPECT_EQ(marks[2]->get<std::string>("Point.altitudeMode"), "absolute");

    // Without an elevation there is nothing to hold it at: no field and no geometry either.
    EXPECT_EQ(marks[3]->get<std::string>("name"), "Odd?");  // no control character in XML
    EXPECT_EQ(marks[3]->count("ExtendedData"), 0u);
    EXPECT_EQ(marks[3]->size(), 2u);  // name and styleUrl
}

TEST(AreaExportTest, WritesTheFileWholeAndWarnsOfAreasWithoutElevation) {
    test::TempFolder temp;
    temp.write("flatten.txt", areaText);
    temp.write("areas.kml", "older");

    const AreaExport::Outcome outcome =
        AreaExport::run(temp / "flatten.txt", temp / "areas.kml", NumberText());

    EXPECT_EQ(outcome.areas, 4u);
    EXPECT_EQ(outcome.warnings,
              std::vector<std::string>{"area 4 \"Odd?\" (line 17) has no elevation that is a "
                                       "number; written without one"});
    EXPECT_EQ(temp.read("areas.kml"),
              AreaExport::text(document().areas, InterchangeFormat::Kml, NumberText()));
    EXPECT_FALSE(temp.exists("areas.kml.new"));
}

TEST(AreaExportTest, WritesNothingWhenTheAreaFileIsMissingOrStopsLoading) {
    test::TempFolder temp;
    const auto reason = [&]() -> std::string {
        try {
            AreaExport::run(temp / "flatten.txt", temp / "areas.geojson", NumberText());
        } catch (const InterchangeError& error) {
            return error.what();
        } catch (const Failure& failure) {
            return failure.description();
        }
        return "written";
    };
    EXPECT_EQ(reason(), (temp / "flatten.txt").string() + ": File not found (flatten.txt)");

    temp.write("flatten.txt", "\r\n#A\r\n1\r\n47 8\r\n47.5 x\r\n");
    EXPECT_EQ(reason(),
              "Type mismatch (flatten.txt, line 5: \"47.5 x\", expected latitude longitude); "
              "nothing was exported");

    temp.write("flatten.txt", "47 8\r\n#A\r\n");
    EXPECT_EQ(reason(), "Subscript out of range (flatten.txt, line 1); nothing was exported");
    EXPECT_FALSE(temp.exists("areas.geojson"));

    // A target in a folder that does not exist is named in the failure.
    temp.write("flatten.txt", "\r\n#A\r\n1\r\n47 8\r\n");
    EXPECT_EQ(
        [&]() -> std::string {
            try {
                AreaExport::run(temp / "flatten.txt", temp / "no/areas.kml", NumberText());
            } catch (const Failure& failure) {
                return failure.description();
            }
            return "written";
        }(),
        (temp / "no/areas.kml").string() + ": Path not found (areas.kml.new)");
}

}  // namespace
}  // namespace tl
