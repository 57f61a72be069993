#include "interchange/kml_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "interchange/interchange_error.h"
#include "interchange/xml_bounds.h"
#include "tests/support/test_files.h"

namespace tl {
namespace {

std::string kml(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>" +
           body + "</Document></kml>\n";
}

std::string reason(const std::string& text) {
    try {
        KmlReader::read(text);
    } catch (const InterchangeError& error) {
        return error.what();
    }
    return "read";
}

TEST(KmlReaderTest, ReadsAGoogleEarthFileWithFoldersStylesAndAbsoluteAltitudes) {
    const ForeignFile file =
        KmlReader::read(test::bytesOf(TL_INTERCHANGE_FIXTURES "/google-earth.kml"));

    ASSERT_EQ(file.areas.size(), 3u);
    const ForeignFile::Area& apron = file.areas[0];
    EXPECT_EQ(apron.name, "Apron North");
    EXPECT_EQ(apron.kind, "placemark");
    EXPECT_EQ(apron.elevation, 412.5);  // the one altitude of the absolute ring
    ASSERT_EQ(apron.positions.size(), 4u);
    EXPECT_EQ(apron.positions[0].lat, 47.46120178123451);
    EXPECT_EQ(apron.positions[0].lon, 8.549312871440183);
    EXPECT_EQ(apron.positions[3].lon, 8.549412047312988);
    EXPECT_EQ(file.warnings,
              std::vector<std::string>{"placemark 1 \"Apron North\": 1 hole left out"});

    // A closed line, its tuples split by tabs and line ends; the elevation from ExtendedData.
    const ForeignFile::Area& taxiway = file.areas[1];
    EXPECT_EQ(taxiway.name, "Taxiway Echo");
    EXPECT_EQ(taxiway.elevation, 409);
    ASSERT_EQ(taxiway.positions.size(), 3u);
    EXPECT_EQ(taxiway.positions[2].lat, 47.46011);

    // Altitudes clamped to the ground say nothing of the elevation.
    EXPECT_EQ(file.areas[2].name, "Ground level pad");
    EXPECT_FALSE(file.areas[2].elevation.has_value());
    EXPECT_TRUE(file.refusals.empty());
}

TEST(KmlReaderTest, ReadsPrefixedNamesSchemaDataAndMultiGeometry) {
    const std::string text =
        "<kml:kml xmlns:kml=\"http://www.opengis.net/kml/2.2\"><kml:Folder><kml:Placemark>"
        "<kml:name>\n  Prefixed  \n</kml:name><kml:ExtendedData><kml:SchemaData>"
        "<kml:SimpleData name=\"ele\">12.5</kml:SimpleData></kml:SchemaData></kml:ExtendedData>"
        "<kml:MultiGeometry><kml:Polygon><kml:outerBoundaryIs><kml:LinearRing><kml:coordinates>"
        "1,2 3,4 5,6 1,2</kml:coordinates></kml:LinearRing></kml:outerBoundaryIs></kml:Polygon>"
        "<kml:Point><kml:coordinates>7,8</kml:coordinates></kml:Point></kml:MultiGeometry>"
        "</kml:Placemark><kml:Placemark><kml:name>Bare</kml:name></kml:Placemark>"
        "</kml:Folder></kml:kml>";
    const ForeignFile file = KmlReader::read(text);

    // The point of the MultiGeometry is refused; the polygon keeps the name without a suffix.
    ASSERT_EQ(file.areas.size(), 1u);
    EXPECT_EQ(file.nameOf(file.areas[0], ""), "Prefixed");
    EXPECT_EQ(file.areas[0].elevation, 12.5);
    EXPECT_EQ(file.areas[0].positions.size(), 3u);
    EXPECT_EQ(file.refusals,
              (std::vector<std::string>{"placemark 1 \"Prefixed\": part 2: a point is no area",
                                        "placemark 2 \"Bare\": it has no geometry"}));
}

TEST(KmlReaderTest, TakesAnAltitudeOnlyWhenTheAbsoluteRingAgreesOnOne) {
    struct Case {
        std::string mode;
        std::string coordinates;
        std::optional<double> elevation;
    };
    const Case cases[] = {
        {"absolute", "1,2,400 3,4,400 5,6,400", 400},
        {"absolute", "1,2,400 3,4,401 5,6,400", std::nullopt},
        {"absolute", "1,2,400 3,4 5,6,400", std::nullopt},
        {"absolute", "1,2 3,4 5,6", std::nullopt},
        {"relativeToGround", "1,2,400 3,4,400 5,6,400", std::nullopt},
        {"", "1,2,400 3,4,400 5,6,400", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string mode =
            c.mode.empty() ? "" : "<altitudeMode>" + c.mode + "</altitudeMode>";
        const ForeignFile file =
            KmlReader::read(kml("<Placemark><name>A</name><LinearRing>" + mode + "<coordinates>" +
                                c.coordinates + "</coordinates></LinearRing></Placemark>"));
        ASSERT_EQ(file.areas.size(), 1u) << c.coordinates;
        EXPECT_EQ(file.areas[0].elevation, c.elevation) << c.mode << " " << c.coordinates;
    }
}

TEST(KmlReaderTest, RefusesPlacemarksThatGiveNoAreaAndGoesOn) {
    const ForeignFile file = KmlReader::read(kml(
        "<Placemark><name>Words</name><Point><coordinates>east,north</coordinates></Point>"
        "</Placemark>"
        "<Placemark><name>Four</name><Point><coordinates>1,2,3,4</coordinates></Point></Placemark>"
        "<Placemark><name>One</name><Point><coordinates>1</coordinates></Point></Placemark>"
        "<Placemark><name>Empty</name><Point></Point></Placemark>"
        "<Placemark><name>Hollow</name><Polygon></Polygon></Placemark>"
        "<Placemark><name>High</name><ExtendedData><Data name=\"elevation_m\"><value>tall</value>"
        "</Data></ExtendedData></Placemark>"
        "<Placemark><name>Fine</name><LinearRing><coordinates>1,2 3,4 5,2</coordinates>"
        "</LinearRing></Placemark>"
        "<Placemark><name>Pin</name><Point><coordinates>1,2</coordinates></Point></Placemark>"
        "<Placemark><name>Path</name><LineString><coordinates>1,2 3,4 5,2 1,3</coordinates>"
        "</LineString></Placemark>"
        "<Placemark><ExtendedData><Data name=\"NAME\"><value> Loop </value></Data></ExtendedData>"
        "<LineString><coordinates>1,2 3,4 5,2 1,2</coordinates></LineString></Placemark>"));

    ASSERT_EQ(file.areas.size(), 2u);
    EXPECT_EQ(file.areas[0].name, "Fine");
    EXPECT_EQ(file.areas[0].number, 7u);
    // A closed line is a ring; a name from ExtendedData when the placemark has none.
    EXPECT_EQ(file.areas[1].name, "Loop");
    EXPECT_EQ(file.areas[1].positions.size(), 3u);
    const std::vector<std::string> expected = {
        "placemark 1 \"Words\": the coordinates hold \"east,north\", which is not "
        "longitude,latitude[,altitude]",
        "placemark 2 \"Four\": the coordinates hold \"1,2,3,4\", which is not "
        "longitude,latitude[,altitude]",
        "placemark 3 \"One\": the coordinates hold \"1\", which is not "
        "longitude,latitude[,altitude]",
        "placemark 4 \"Empty\": a Point holds no coordinates",
        "placemark 5 \"Hollow\": a Polygon holds no outer ring",
        "placemark 6 \"High\": the field elevation_m is not a number",
        "placemark 8 \"Pin\": a point is no area",
        "placemark 9 \"Path\": an open line is no area (a closed line has 4 or more positions, "
        "the last the same as the first)",
    };
    EXPECT_EQ(file.refusals, expected);
}

TEST(KmlReaderTest, RefusesTextThatIsNotKmlNamingTheLine) {
    EXPECT_EQ(reason("<kml>\n<Document>\n<Placemark>\n</Document></kml>"),
              "line 4: unexpected end of data");
    EXPECT_EQ(reason("<gpx version=\"1.1\"></gpx>"), "the text holds no <kml> element");
    EXPECT_EQ(reason(""), "the text holds no <kml> element");
    EXPECT_EQ(reason("\xEF\xBB\xBF<kml/>"), "read");

    const std::size_t deep = XmlBounds::maxDepth + 1;
    std::string nested;
    for (std::size_t i = 0; i < deep; ++i) {
        nested += "<Folder>";
    }
    EXPECT_EQ(reason(kml(nested)), "elements nested deeper than 64 levels");
}

TEST(XmlBoundsTest, CountsNestingPastCommentsCdataAndQuotedValues) {
    const auto depthOf = [](const std::string& inner) {
        // The inner text nested in as many elements as fit with one level to spare.
        std::string text;
        for (std::size_t i = 1; i < XmlBounds::maxDepth; ++i) {
            text += "<a>";
        }
        return text + inner;
    };
    // Markup that opens nothing leaves the one spare level free.
    for (const std::string inner : {"<!-- <b><b> -->", "<![CDATA[<b><b>]]>", "<?pi <b><b>?>",
                                    "<b/><b x='>'/>", "<!DOCTYPE kml>", "</a><b>"}) {
        EXPECT_NO_THROW(XmlBounds::check(depthOf(inner) + "<b>")) << inner;
    }
    // "/>" in text or in a quoted value closes nothing.
    for (const std::string inner : {"<b>/><c>", "<b x=\"/>\"><c>", "<b y='>'><c>"}) {
        EXPECT_THROW(XmlBounds::check(depthOf(inner)), InterchangeError) << inner;
    }
}

}  // namespace
}  // namespace tl
