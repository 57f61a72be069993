#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areas/area_document.h"
#include "common/text_file.h"
#include "interchange/area_export.h"
#include "interchange/area_import.h"
#include "tests/support/full_area_file.h"
#include "tests/support/temp_folder.h"

namespace tl {
namespace {

// Export to a file of the given name, then import that file into an empty folder.
class RoundTripTest : public ::testing::TestWithParam<const char*> {
protected:
    AreaDocument roundTrip(const std::string& areaText) {
        source.write("flatten.txt", areaText);
        const std::filesystem::path exported = source / GetParam();
        AreaExport::run(source / "flatten.txt", exported, numbers);
        outcome =
            AreaImport::append(AreaImport::readFile(exported), target / "flatten.txt", numbers, {});
        EXPECT_TRUE(outcome.warnings.empty());
        EXPECT_EQ(outcome.reversed, 0u);
        return AreaDocument::read(target / "flatten.txt", numbers);
    }

    // Same names, elevations and doubles, area by area.
    void expectSameAreas(const AreaDocument& back, const AreaDocument& original) {
        ASSERT_FALSE(back.failure.has_value()) << back.failure->description();
        ASSERT_EQ(back.areas.size(), original.areas.size());
        for (std::size_t a = 0; a < original.areas.size(); ++a) {
            const AreaRecord& want = original.areas[a];
            const AreaRecord& got = back.areas[a];
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.elevation, want.elevation) << want.name;
            ASSERT_EQ(got.vertices.size(), want.vertices.size()) << want.name;
            for (std::size_t v = 0; v < want.vertices.size(); ++v) {
                EXPECT_EQ(got.vertices[v].lat, want.vertices[v].lat) << want.name << " " << v;
                EXPECT_EQ(got.vertices[v].lon, want.vertices[v].lon) << want.name << " " << v;
            }
        }
    }

    test::TempFolder source;
    test::TempFolder target;
    NumberText numbers;
    AreaImport::Outcome outcome;
};

TEST_P(RoundTripTest, GivesBackEveryPolygonAndRefusesLinesAndPoints) {
    // The polygons run counter-clockwise, as the build needs them: they come back in their order.
    std::string text = "\r\n#North apron\r\n412.5\r\n";
    for (const auto& [lat, lon] :
         std::vector<std::pair<double, double>>{{-33.9461111111111, 151.177222222222},
                                                {-1.25e-06, 8.25},
                                                {89.9999999999999, -0.000125},
                                                {0.00005, -179.999999999999}}) {
        text += numbers.format(lat) + " " + numbers.format(lon) + "\r\n";
    }
    text += "\r\n#Taxiway  E\r\n-12.75\r\n47.1 8.2\r\n47.2 8.3\r\n";
    text += "\r\n#Carried\r\n47.3 8.4\r\n";         // the elevation of the one before
    text += "\r\n#Z\xC3\xBCrich Ost\r\n1E-05\r\n";  // UTF-8, no vertices
    text += "\r\n#Pad\r\n10000\r\n-90 180\r\n\r\n#Last\r\n-1000\r\n90 -180\r\n1 1\r\n0 0";
    AreaDocument original = AreaDocument::parse(text, numbers);
    ASSERT_EQ(original.areas.size(), 6u);

    const AreaDocument back = roundTrip(text);

    // The areas of fewer than three vertices went out as lines and points, which are no areas.
    ASSERT_EQ(outcome.refusals.size(), 4u);
    EXPECT_NE(outcome.refusals[0].find("\"Taxiway  E\": an open line is no area"),
              std::string::npos)
        << outcome.refusals[0];
    EXPECT_NE(outcome.refusals[1].find("\"Carried\": a point is no area"), std::string::npos);
    // The name, local text, reads differently under Windows' code page; the reason does not.
    EXPECT_NE(outcome.refusals[2].find(" Ost\": it has no geometry"), std::string::npos)
        << outcome.refusals[2];
    EXPECT_NE(outcome.refusals[3].find("\"Pad\": a point is no area"), std::string::npos);
    original.areas = {original.areas[0], original.areas[5]};
    expectSameAreas(back, original);
}

TEST_P(RoundTripTest, GivesBackTheFullAreaFile) {
    std::string text;
    for (const std::string& line : test::fullAreaFileLines(numbers)) {
        text += line + "\r\n";
    }
    const AreaDocument original = AreaDocument::parse(text, numbers);
    ASSERT_EQ(original.areas.size(), 128u);

    const AreaDocument back = roundTrip(text);

    EXPECT_TRUE(outcome.refusals.empty());
    expectSameAreas(back, original);
    // The import writes the designed format, so the file comes back byte for byte.
    EXPECT_EQ(target.read("flatten.txt"), text);
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTripTest,
                         ::testing::Values("areas.geojson", "areas.json", "areas.kml"));

}  // namespace
}  // namespace tl
