// Files in the shapes that other map tools write, imported through the command line: the areas
// that come in, their names, vertices and order, and the summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/local_text.h"
#include "interchange/kmz_archive.h"
#include "program/program_command_line.h"
#include "tests/interchange/kmz_writer.h"
#include "tests/support/command_line_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace tl {
namespace {

const std::string fixtures = TL_INTERCHANGE_FIXTURES;

const std::string openLine =
    "an open line is no area (a closed line has 4 or more positions, the last the same as the "
    "first)";

class RealFilesTest : public ::testing::Test {
protected:
    using Run = test::CommandLineRun;

    Run import(std::vector<std::string> options) {
        options.insert(options.begin(), "--import");
        options.push_back(temp.path().string());
        return Run::of([&](std::ostream& out, std::ostream& err) {
            return runProgramCommandLine(options, ProgramFolder(temp.path()), out, err);
        });
    }

    std::string imported(std::size_t count) const {
        return std::to_string(count) + (count == 1 ? " area" : " areas") + " imported into " +
               (temp / "flatten.txt").string() + "\n";
    }

    test::TempFolder temp;
};

TEST_F(RealFilesTest, GoogleMyMapsGivesRepeatedNamesASuffixAndRefusesItsPin) {
    temp.write("flatten.txt", "\r\n#Parking-2\r\n400\r\n47 8\r\n47 8.1\r\n47.1 8\r\n");

    const Run result = import({fixtures + "/google-my-maps.kml", "--elevation", "440"});

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, imported(3) +
                              "1 ring turned from clockwise to counter-clockwise\n"
                              "placemark 2 \"parking\": named \"parking-3\", as \"parking\" is "
                              "taken\n"
                              "placemark 4 \"parking\": named \"parking-4\", as \"parking\" is "
                              "taken\n");
    EXPECT_EQ(result.err,
              "terralevel: not imported: placemark 3 \"entrance\": a point is no area\n");
    EXPECT_EQ(temp.read("flatten.txt"),
              "\r\n#Parking-2\r\n400\r\n47 8\r\n47 8.1\r\n47.1 8\r\n"
              "\r\n#parking\r\n440\r\n47.5201 8.7801\r\n47.5201 8.7811\r\n47.5207 8.7811\r\n"
              "47.5207 8.7801\r\n"
              // Drawn clockwise: turned round from its first vertex.
              "\r\n#parking-3\r\n440\r\n47.5201 8.7821\r\n47.5201 8.7829\r\n47.5205 8.7829\r\n"
              "47.5205 8.7821\r\n"
              "\r\n#parking-4\r\n440\r\n47.5211 8.7831\r\n47.5211 8.7839\r\n47.5216 8.7835\r\n");
}

TEST_F(RealFilesTest, QgisExportNamesFeaturesByTheChosenFieldElseByTheFile) {
    const Run byRef = import({fixtures + "/qgis-export.geojson", "--name-field", "ref"});

    EXPECT_EQ(byRef.status, 0) << byRef.err;
    EXPECT_EQ(byRef.out, imported(4) + "2 rings turned from clockwise to counter-clockwise\n");
    EXPECT_EQ(byRef.err, "terralevel: feature 1: 1 hole left out\n");
    const std::string areas =
        "\r\n#A1\r\n432\r\n47.3001 8.4001\r\n47.3001 8.4015\r\n47.3011 8.4015\r\n"
        "47.3011 8.4001\r\n"
        "\r\n#Apron 2\r\n431.5\r\n47.3001 8.4021\r\n47.3001 8.4031\r\n47.3009 8.4031\r\n"
        "\r\n#qgis-export-3-1\r\n430\r\n47.3001 8.4041\r\n47.3006 8.4049\r\n47.3006 8.4041\r\n"
        "\r\n#qgis-export-3-2\r\n430\r\n47.3001 8.4051\r\n47.3001 8.4059\r\n47.3006 8.4059\r\n";
    EXPECT_EQ(temp.read("flatten.txt"), areas);

    // Without a field: the file's name and the feature's number; the second import of the same
    // areas gets suffixes.
    const Run byFile = import({fixtures + "/qgis-export.geojson"});
    EXPECT_EQ(byFile.status, 0) << byFile.err;
    EXPECT_EQ(byFile.out, imported(4) +
                              "2 rings turned from clockwise to counter-clockwise\n"
                              "feature 2 \"Apron 2\": named \"Apron 2-2\", as \"Apron 2\" is "
                              "taken\n"
                              "feature 3 \"qgis-export-3-1\": named \"qgis-export-3-1-2\", as "
                              "\"qgis-export-3-1\" is taken\n"
                              "feature 3 \"qgis-export-3-2\": named \"qgis-export-3-2-2\", as "
                              "\"qgis-export-3-2\" is taken\n");
    const std::string again = temp.read("flatten.txt").substr(areas.size());
    EXPECT_EQ(again.substr(0, again.find("\r\n", 2)), "\r\n#qgis-export-1");
}

TEST_F(RealFilesTest, GeojsonIoFileWithoutNamesTakesRingsAndClosedLinesOnly) {
    const Run result = import({fixtures + "/geojsonio.geojson", "--elevation", "12"});

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, imported(2) + "1 ring turned from clockwise to counter-clockwise\n");
    EXPECT_EQ(result.err,
              "terralevel: not imported: feature 2: a point is no area\n"
              "terralevel: not imported: feature 3: " +
                  openLine + "\n");
    EXPECT_EQ(temp.read("flatten.txt"),
              "\r\n#geojsonio-1\r\n12\r\n47.6201 -122.3571\r\n47.6201 -122.3561\r\n"
              "47.6209 -122.3561\r\n47.6209 -122.3571\r\n"
              "\r\n#geojsonio-4\r\n12\r\n47.6201 -122.3531\r\n47.6207 -122.3521\r\n"
              "47.6207 -122.3531\r\n");
}

TEST_F(RealFilesTest, KmlInUtf16AndWindows1252ComesInAsTheSystemsText) {
    const Run utf16 = import({fixtures + "/utf16le.kml"});
    const Run ansi = import({fixtures + "/windows-1252.kml"});

    EXPECT_EQ(utf16.status, 0) << utf16.err;
    EXPECT_EQ(ansi.status, 0) << ansi.err;
    EXPECT_EQ(utf16.out, imported(1));
    const std::string south = *LocalText::fromUtf8(
        "Z\xC3\xBCrich S\xC3\xBC"
        "d");
    const std::string north = *LocalText::fromUtf8("Z\xC3\xBCrich \xE2\x82\xAC Nord");
    EXPECT_EQ(temp.read("flatten.txt"),
              "\r\n#" + south +
                  "\r\n408\r\n47.3601 8.5401\r\n47.3601 8.5411\r\n47.3607 8.5411\r\n"
                  "\r\n#" +
                  north + "\r\n409\r\n47.3701 8.5401\r\n47.3701 8.5411\r\n47.3707 8.5411\r\n");
}

TEST_F(RealFilesTest, KmzGivesTheAreasOfItsDocKml) {
    const std::string doc = test::bytesOf(fixtures + "/google-my-maps.kml");
    test::writeZip(temp / "Field LSZT.kmz",
                   {{"files/readme.kml", "<kml/>"}, {"doc.kml", doc}, {"files/pin.png", "PNG"}});

    const Run result = import({(temp / "Field LSZT.kmz").string(), "--elevation", "440"});

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.substr(0, imported(3).size()), imported(3));
    EXPECT_EQ(result.err,
              "terralevel: not imported: placemark 3 \"entrance\": a point is no area\n");
    const std::string text = temp.read("flatten.txt");
    EXPECT_NE(text.find("\r\n#parking-2\r\n440\r\n47.5201 8.7821\r\n47.5201 8.7829\r\n"),
              std::string::npos)
        << text;
}

TEST_F(RealFilesTest, KmzWithoutDocKmlTakesItsFirstKml) {
    test::writeZip(temp / "site.kmz",
                   {{"images/a.png", "PNG"},
                    {"Layer.KML",
                     "<kml><Placemark><name>First</name><ExtendedData><Data "
                     "name=\"ele\"><value>5</value></Data></ExtendedData><LinearRing>"
                     "<coordinates>1,2 3,2 3,4</coordinates></LinearRing></Placemark>"
                     "</kml>"},
                    {"second.kml", "<kml/>"}});

    const Run result = import({(temp / "site.kmz").string()});

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(temp.read("flatten.txt"), "\r\n#First\r\n5\r\n2 1\r\n2 3\r\n4 3\r\n");
}

TEST_F(RealFilesTest, KmzThatCannotBeReadIsRefusedNamingTheFile) {
    const std::string kml = "<kml/>";
    struct Case {
        std::string file;
        std::string why;
    };
    test::writeZip(temp / "images.kmz", {{"a.png", "PNG"}, {"kml", "no extension"}});
    test::writeZip(temp / "locked.kmz", {{"doc.kml", kml}}, "secret");
    test::writeZip(temp / "huge.kmz", {{"doc.kml", std::string(KmzArchive::maxKmlSize + 1, ' ')}});
    temp.write("plain.kmz", kml);
    std::string cut = test::bytesOf(temp / "locked.kmz");
    test::writeBytes(temp / "cut.kmz", cut.substr(0, cut.size() / 2));
    const Case cases[] = {
        {"images.kmz", "the KMZ archive holds no .kml file"},
        {"locked.kmz", "the archive's doc.kml is encrypted"},
        {"huge.kmz", "the archive's doc.kml is larger than 64 MB unpacked"},
        {"plain.kmz", "the file is no zip archive, as a KMZ file is"},
        {"cut.kmz", "the file is no zip archive, as a KMZ file is"},
    };
    for (const Case& c : cases) {
        const Run result = import({(temp / c.file).string(), "--elevation", "1"});
        EXPECT_EQ(result.status, 1) << c.file;
        EXPECT_EQ(result.err, "terralevel: " + (temp / c.file).string() + ": " + c.why + "\n");
        EXPECT_EQ(result.out, "");
    }
    EXPECT_FALSE(temp.exists("flatten.txt"));
}

TEST_F(RealFilesTest, KmlInAnotherEncodingIsRefusedNamingIt) {
    temp.write("ebcdic.kml", "<?xml version=\"1.0\" encoding=\"IBM037\"?><kml/>");

    const Run result = import({(temp / "ebcdic.kml").string()});

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "terralevel: " + (temp / "ebcdic.kml").string() +
                              ": the text is in the encoding \"IBM037\", which the import does not "
                              "read (it reads UTF-8, UTF-16, ISO-8859-1 and Windows-1252)\n");
    EXPECT_FALSE(temp.exists("flatten.txt"));
}

}  // namespace
}  // namespace tl
