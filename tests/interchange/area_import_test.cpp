#include "interchange/area_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "areas/area_document.h"
#include "interchange/interchange_error.h"
#include "tests/support/temp_folder.h"

namespace tl {
namespace {

ForeignFile::Area area(const std::string& name, std::optional<double> elevation,
                       std::vector<ForeignFile::Position> positions) {
    return {"feature", 1, 0, name, nullptr, elevation, std::move(positions)};
}

// An area file of `count` areas of one vertex each.
std::string areasText(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += "\r\n#A" + std::to_string(i) + "\r\n10\r\n47 8\r\n";
    }
    return text;
}

class AreaImportTest : public ::testing::Test {
protected:
    AreaImport::Outcome append(const ForeignFile& file,
                               std::optional<double> elevation = std::nullopt) {
        return AreaImport::append(file, temp / "flatten.txt", numbers, {elevation, ""});
    }

    test::TempFolder temp;
    NumberText numbers;
};

TEST_F(AreaImportTest, AppendsEachAreaInTheDesignedFormat) {
    temp.write("flatten.txt", "\r\n#Old\r\n400\r\n47.5 8.25");  // no line end after the last
    ForeignFile file;
    file.areas.push_back(area("Apron", 412.5, {{47.1, 8.2}, {47.2, 8.3}, {47.3, 8.25}}));
    file.areas.push_back(area("Pad", std::nullopt, {{-33.9461111111111, 151.177222222222}}));
    file.warnings.push_back("feature 9 \"X\": 1 hole left out");

    const AreaImport::Outcome outcome = append(file, 1e-5);

    EXPECT_EQ(outcome.imported, 2u);
    EXPECT_TRUE(outcome.refusals.empty());
    EXPECT_EQ(outcome.warnings, file.warnings);
    EXPECT_EQ(temp.read("flatten.txt"),
              "\r\n#Old\r\n400\r\n47.5 8.25"
              "\r\n#Apron\r\n412.5\r\n47.1 8.2\r\n47.2 8.3\r\n47.3 8.25\r\n"
              "\r\n#Pad\r\n1E-05\r\n-33.9461111111111 151.177222222222\r\n");

    // Under a decimal comma the numbers are written as the window would write them.
    test::TempFolder comma;
    AreaImport::append(file, comma / "flatten.txt", NumberText(','), {});
    EXPECT_EQ(comma.read("flatten.txt"),
              "\r\n#Apron\r\n412,5\r\n47,1 8,2\r\n47,2 8,3\r\n47,3 8,25\r\n");
}

TEST_F(AreaImportTest, RefusesAreasThatNewAreaOrTheTableWouldRefuseAndKeepsTheRest) {
    ForeignFile file;
    file.source = "site";
    file.refusals.push_back("feature 1 \"GC\": the geometry is not a polygon, line or point");
    file.areas = {
        area("", 10, {{1, 2}}),
        area("a/b", 10, {{1, 2}}),
        area("CON", 10, {{1, 2}}),
        area("Z\xFCrich", 10, {{1, 2}}),  // Latin-1, as a KML file may hold it
        area("Deep", -1000.5, {{1, 2}}),
        area("High", 10000.5, {{1, 2}}),
        area("NaN", std::numeric_limits<double>::quiet_NaN(), {{1, 2}}),
        area("Unknown", std::nullopt, {{1, 2}}),
        area("North", 10, {{1, 2}, {90.5, 2}}),
        area("East", 10, {{1, 180.5}}),
        area("Inf", 10, {{1, 2}, {1, 2}, {std::numeric_limits<double>::infinity(), 2}}),
        area("Lowest", -1000, {{-90, -180}}),
        area("Highest", 10000, {{90, 180}}),
        area("Empty", 0, {}),
    };

    const AreaImport::Outcome outcome = append(file);

    const std::vector<std::string> expected = {
        "feature 1 \"GC\": the geometry is not a polygon, line or point",
        "feature 1 \"a/b\": area name \"a/b\" holds the character /, which file names may not "
        "hold",
        "feature 1 \"CON\": area name \"CON\" is the name of a device",
        "feature 1 \"Z\xFCrich\": its name is not UTF-8 or holds characters that this system's "
        "texts cannot hold",
        "feature 1 \"Deep\": the elevation -1000.5 m is outside -1000 to 10000 m",
        "feature 1 \"High\": the elevation 10000.5 m is outside -1000 to 10000 m",
        "feature 1 \"NaN\": the elevation is not a number",
        "feature 1 \"Unknown\": it has no elevation_m and no absolute altitude, and none was "
        "given",
        "feature 1 \"North\": vertex 2 lies outside latitudes -90 to 90 and longitudes -180 to 180",
        "feature 1 \"East\": vertex 1 lies outside latitudes -90 to 90 and longitudes -180 to 180",
        "feature 1 \"Inf\": vertex 3 lies outside latitudes -90 to 90 and longitudes -180 to 180",
    };
    EXPECT_EQ(outcome.refusals, expected);
    // A feature without a name is named after the file.
    EXPECT_EQ(outcome.imported, 4u);
    EXPECT_EQ(temp.read("flatten.txt"),
              "\r\n#site-1\r\n10\r\n1 2\r\n"
              "\r\n#Lowest\r\n-1000\r\n-90 -180\r\n\r\n#Highest\r\n10000\r\n90 180\r\n"
              "\r\n#Empty\r\n0\r\n");
}

TEST_F(AreaImportTest, CountsTheCapsWithTheAreasTheFileHolds) {
    temp.write("flatten.txt", areasText(126));
    ForeignFile file;
    file.areas.push_back(area("Big", 1, std::vector<ForeignFile::Position>(513, {1, 2})));
    file.areas.push_back(area("Full", 1, std::vector<ForeignFile::Position>(512, {1, 2})));
    file.areas.push_back(area("Last", 1, {{1, 2}}));
    file.areas.push_back(area("Over", 1, {{1, 2}}));

    const AreaImport::Outcome outcome = append(file);

    EXPECT_EQ(outcome.imported, 2u);
    const std::vector<std::string> expected = {
        "feature 1 \"Big\": it has 513 vertices, more than the 512 an area holds",
        "feature 1 \"Over\": flatten.txt already holds 128 areas, as many as the area table takes",
    };
    EXPECT_EQ(outcome.refusals, expected);
    const AreaDocument document = AreaDocument::read(temp / "flatten.txt", numbers);
    EXPECT_FALSE(document.failure.has_value());
    ASSERT_EQ(document.areas.size(), 128u);
    EXPECT_EQ(document.areas[126].name, "Full");
    EXPECT_EQ(document.areas[126].vertices.size(), 512u);
    EXPECT_EQ(document.areas[127].name, "Last");
}

TEST_F(AreaImportTest, AppendsNothingToAFileWhoseLoadStops) {
    const std::string broken = "\r\n#A\r\n10\r\n47 8\r\n12 m\r\n";
    temp.write("flatten.txt", broken);
    ForeignFile file;
    file.areas.push_back(area("B", 1, {{1, 2}}));

    try {
        append(file);
        FAIL() << "appended";
    } catch (const InterchangeError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Type mismatch (flatten.txt, line 5: \"12 m\", expected latitude longitude); "
                  "nothing was imported");
    }
    EXPECT_EQ(temp.read("flatten.txt"), broken);
}

TEST_F(AreaImportTest, ReadsOnlyFilesOfAKnownFormatAndSize) {
    const auto reason = [](const std::filesystem::path& path) -> std::string {
        try {
            AreaImport::readFile(path);
        } catch (const InterchangeError& error) {
            return error.what();
        } catch (const Failure& failure) {
            return failure.description();
        }
        return "read";
    };
    temp.write("areas.txt", "{}");
    EXPECT_EQ(reason(temp / "areas.txt"), "cannot tell the format of '" +
                                              (temp / "areas.txt").string() +
                                              "': name it .geojson, .json, .kml or .kmz");
    EXPECT_EQ(reason(temp / "missing.kml"),
              (temp / "missing.kml").string() + ": File not found (missing.kml)");
    temp.write("bad.json", "{\"type\": \"Feature\",}");
    EXPECT_EQ(reason(temp / "bad.json").substr(0, (temp / "bad.json").string().size() + 36),
              (temp / "bad.json").string() + ": parse error at line 1, column 20: ");
    temp.write("good.KML", "<kml/>");
    EXPECT_EQ(reason(temp / "good.KML"), "read");

    // A file past the limit is refused by its size, before it is read.
    temp.write("huge.geojson", "");
    std::filesystem::resize_file(temp / "huge.geojson", 100 * 1024 * 1024);
    EXPECT_EQ(reason(temp / "huge.geojson"),
              (temp / "huge.geojson").string() + ": the file is larger than 64 MB");
}

TEST_F(AreaImportTest, GivesANameInUseTheFirstFreeSuffixWithoutRegardToCase) {
    temp.write("flatten.txt", "\r\n#Parking\r\n10\r\n47 8\r\n\r\n#apron-2\r\n10\r\n47 8\r\n");
    struct Case {
        std::string wanted;
        std::string named;  // empty: kept as it is
    };
    const Case cases[] = {
        {"parking", "parking-2"},  // held in another case
        {"PARKING", "PARKING-3"},  // and taken again by this import
        {"Apron", ""},
        {"APRON", "APRON-3"},  // -2 is held
        {"Stand", ""},
        {"stand", "stand-2"},
        {"Stand-2", "Stand-2-2"},
    };
    ForeignFile file;
    for (const Case& c : cases) {
        file.areas.push_back(area(c.wanted, 5, {{1, 2}, {1, 3}, {2, 3}}));
    }

    const AreaImport::Outcome outcome = append(file);

    ASSERT_EQ(outcome.imported, std::size(cases));
    const AreaDocument document = AreaDocument::read(temp / "flatten.txt", numbers);
    ASSERT_EQ(document.areas.size(), std::size(cases) + 2);
    std::vector<std::string> renamed;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string named = c.named.empty() ? c.wanted : c.named;
        EXPECT_EQ(document.areas[i + 2].name, named) << c.wanted;
        if (!c.named.empty()) {
            renamed.push_back("feature 1 \"" + c.wanted + "\": named \"" + named + "\", as \"" +
                              c.wanted + "\" is taken");
        }
    }
    EXPECT_EQ(outcome.renamed, renamed);
    EXPECT_EQ(outcome.notes(), renamed);
    EXPECT_EQ(outcome.summary(), "7 areas imported");
}

TEST_F(AreaImportTest, NamesFeaturesWithoutANameByTheChosenFieldElseByTheFile) {
    ForeignFile file;
    file.source = "apron";
    const auto fields = [](std::vector<std::pair<std::string, std::string>> list) {
        return std::make_shared<const ForeignFile::Fields>(std::move(list));
    };
    ForeignFile::Area ref = area("", 5, {{1, 2}, {1, 3}, {2, 3}});
    ref.fields = fields({{"ref", "E7"}, {"fid", "1"}});
    file.areas.push_back(ref);
    ref.number = 2;
    ref.fields = fields({{"ref", ""}, {"osm_id", "42"}});
    file.areas.push_back(ref);
    ref.number = 3;
    ref.part = 2;
    file.areas.push_back(ref);
    file.areas.push_back(area("Named", 5, {{1, 2}, {1, 3}, {2, 3}}));
    EXPECT_EQ(file.fieldsOfUnnamed(), (std::vector<std::string>{"ref", "fid", "osm_id"}));

    const auto names = [&](const std::string& field) {
        std::vector<std::string> list;
        for (const AreaImport::Plan::Taken& taken :
             AreaImport::plan(file, {}, numbers, {std::nullopt, field}).taken) {
            list.push_back(taken.name);
        }
        return list;
    };
    EXPECT_EQ(names("ref"), (std::vector<std::string>{"E7", "apron-2", "apron-3-2", "Named"}));
    EXPECT_EQ(names("osm_id"), (std::vector<std::string>{"apron-1", "42", "42-2", "Named"}));
    EXPECT_EQ(names(""), (std::vector<std::string>{"apron-1", "apron-2", "apron-3-2", "Named"}));
}

TEST_F(AreaImportTest, TurnsClockwiseRingsCounterClockwiseKeepingTheFirstVertex) {
    struct Case {
        const char* what;
        std::vector<ForeignFile::Position> ring;
        std::vector<ForeignFile::Position> written;
    };
    const Case cases[] = {
        {"counter-clockwise", {{0, 0}, {0, 1}, {1, 1}}, {{0, 0}, {0, 1}, {1, 1}}},
        {"clockwise", {{0, 0}, {1, 1}, {0, 1}}, {{0, 0}, {0, 1}, {1, 1}}},
        {"clockwise square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        // Across the antimeridian: counter-clockwise once unwrapped, whatever the raw numbers say.
        {"counter-clockwise over 180",
         {{0, 179.5}, {0, -179.5}, {1, -179.5}, {1, 179.5}},
         {{0, 179.5}, {0, -179.5}, {1, -179.5}, {1, 179.5}}},
        {"clockwise over 180",
         {{0, 179.5}, {1, 179.5}, {1, -179.5}, {0, -179.5}},
         {{0, 179.5}, {0, -179.5}, {1, -179.5}, {1, 179.5}}},
    };
    ForeignFile file;
    for (const Case& c : cases) {
        file.areas.push_back(area(c.what, 5, c.ring));
    }

    const AreaImport::Outcome outcome = append(file);

    EXPECT_EQ(outcome.reversed, 3u);
    EXPECT_EQ(outcome.notes(),
              std::vector<std::string>{"3 rings turned from clockwise to counter-clockwise"});
    const AreaDocument document = AreaDocument::read(temp / "flatten.txt", numbers);
    ASSERT_EQ(document.areas.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& vertices = document.areas[i].vertices;
        ASSERT_EQ(vertices.size(), cases[i].written.size()) << cases[i].what;
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            EXPECT_EQ(vertices[v].lat, cases[i].written[v].lat) << cases[i].what << " " << v;
            EXPECT_EQ(vertices[v].lon, cases[i].written[v].lon) << cases[i].what << " " << v;
        }
    }
}

}  // namespace
}  // namespace tl
