#include "areas/area_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areas/area_file.h"
#include "model/area_table.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace tl {
namespace {

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

TEST(AreaDocument, ReadsNamesElevationsVerticesAndTheirLines) {
    const auto document =
        AreaDocument::parse(crlf({"300", "", "#North apron", "412.5", "47.1 8.2", "47.2 8.3", "",
                                  "#Taxiway", "47.9 8.1", "#Last", "47 8", "409", "#Empty"}),
                            NumberText());
    EXPECT_FALSE(document.failure);
    EXPECT_EQ(document.strayLines, (std::vector<std::size_t>{1}));
    ASSERT_EQ(document.areas.size(), 4u);

    const AreaRecord& north = document.areas[0];
    EXPECT_EQ(north.name, "North apron");
    EXPECT_EQ(north.nameLine, 3u);
    EXPECT_EQ(north.elevation, "412.5");
    EXPECT_EQ(north.elevationLine, 4u);
    ASSERT_EQ(north.vertices.size(), 2u);
    EXPECT_DOUBLE_EQ(north.vertices[1].lat, 47.2);
    EXPECT_DOUBLE_EQ(north.vertices[1].lon, 8.3);
    EXPECT_EQ(north.vertices[1].line, 6u);

    // Without an elevation line of its own an area builds at the one before it.
    EXPECT_EQ(document.areas[1].elevation, "412.5");
    EXPECT_EQ(document.areas[1].elevationLine, 0u);
    // An elevation line after the vertices is the area's own, as the build reads it.
    EXPECT_EQ(document.areas[2].elevation, "409");
    EXPECT_EQ(document.areas[2].elevationLine, 12u);
    EXPECT_EQ(document.areas[3].elevation, "409");
    EXPECT_TRUE(document.areas[3].vertices.empty());
}

// Elevations stay texts and the read goes on; the first that the build cannot read is named.
TEST(AreaDocument, NamesTheFirstElevationTheBuildCannotRead) {
    struct Case {
        std::vector<std::string> lines;
        std::size_t line;  // 0: none
        std::string description;
    };
    const Case cases[] = {
        {{"#A", " 412.5\t", "47 8"}, 0, ""},
        {{"x", "#A", "1", "47 8", "#B", "1e39", "2e39"},
         1,
         "Type mismatch (flatten.txt, line 1: \"x\", expected an elevation in metres)"},
        {{"#A", "1", "#B", "1e39", "47 8"},
         4,
         "Overflow (flatten.txt, line 4: \"1e39\", expected an elevation in metres)"},
    };
    for (const Case& c : cases) {
        const auto document = AreaDocument::parse(crlf(c.lines), NumberText());
        EXPECT_FALSE(document.failure);
        EXPECT_EQ(document.elevationFailureLine, c.line) << c.lines[1];
        EXPECT_EQ(document.elevationFailure ? document.elevationFailure->description() : "",
                  c.description);
    }
}

TEST(AreaDocument, StopsWhereTheLoadStopsAndKeepsWhatCameBefore) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t areas;
        std::int32_t failure;
        std::size_t failedLine;
    };
    std::string full;
    for (int area = 1; area <= AreaTable::maxAreas + 1; ++area) {
        full += "#a" + std::to_string(area) + "\r\n";
    }
    std::string long_area = "#long\r\n";
    for (int vertex = 1; vertex <= AreaTable::maxVertices + 1; ++vertex) {
        long_area += "47 8\r\n";
    }
    const std::vector<Case> cases{
        {"vertex before any name", crlf({"12", "47 8", "#A"}), 0, 9, 2},
        {"latitude not a number", crlf({"#A", "12", "47 8", "#B", "4x7 8", "#C"}), 2, 13, 5},
        {"longitude overflows", crlf({"#A", "47 1e400"}), 1, 6, 2},
        {"a 129th area", full, 128, 9, 129},
        {"a 513th vertex", long_area, 1, 9, 514},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto document = AreaDocument::parse(c.text, NumberText());
        ASSERT_TRUE(document.failure);
        EXPECT_EQ(document.failure->number(), c.failure);
        EXPECT_EQ(document.failedLine, c.failedLine);
        EXPECT_EQ(document.areas.size(), c.areas);

        AreaTable table;
        const auto load = AreaFile::load(c.text, NumberText(), table);
        ASSERT_TRUE(load.failure);
        EXPECT_EQ(load.failure->description(), document.failure->description());
        EXPECT_EQ(load.failedLine, document.failedLine);
        EXPECT_EQ(table.areaCount, static_cast<std::int32_t>(c.areas));
    }
}

TEST(AreaDocument, FormatWritesTheCaptureLinesAndReadsBackTheSameAreas) {
    for (const char mark : {'.', ','}) {
        SCOPED_TRACE(mark);
        const NumberText numbers(mark);
        AreaRecord area;
        area.name = "Apron";
        area.elevation = mark == '.' ? "412.5" : "412,5";
        area.vertices = {{47.123456789012345, 8.5, 0}, {-0.00001, -179.99999999999997, 0}};

        const std::string text = AreaDocument::format(area, numbers);
        const std::string expected = mark == '.' ? "\r\n#Apron\r\n412.5\r\n47.1234567890123 8.5\r\n"
                                                   "-1E-05 -180\r\n"
                                                 : "\r\n#Apron\r\n412,5\r\n47,1234567890123 8,5\r\n"
                                                   "-1E-05 -180\r\n";
        EXPECT_EQ(text, expected);

        const auto back = AreaDocument::parse(text + text, numbers);
        EXPECT_FALSE(back.failure);
        ASSERT_EQ(back.areas.size(), 2u);
        EXPECT_EQ(back.areas[1].name, "Apron");
        EXPECT_EQ(back.areas[1].elevation, area.elevation);
        EXPECT_EQ(back.areas[1].nameLine, 7u);
        ASSERT_EQ(back.areas[1].vertices.size(), 2u);
        EXPECT_EQ(back.areas[1].vertices[0].lat,
                  numbers.parse(numbers.format(area.vertices[0].lat)));
    }
}

TEST(AreaDocument, ReadNamesAMissingFileAsNotFound) {
    test::TempFolder folder;
    EXPECT_EQ(test::failureNumber(
                  [&] { AreaDocument::read(folder.path() / "flatten.txt", NumberText()); }),
              53);
    test::writeBytes(folder.path() / "flatten.txt", crlf({"#A", "1", "47 8"}));
    EXPECT_EQ(AreaDocument::read(folder.path() / "flatten.txt", NumberText()).areas.size(), 1u);
}

}  // namespace
}  // namespace tl
