#include "editing/area_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "areas/area_document.h"
#include "editing/edit_refused.h"
#include "model/area_table.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace tl {
namespace {

using Make = std::function<AreaEdit(const AreaModel&)>;

const std::string apron = "\r\n#Apron\r\n412.5\r\n47.1 8.2\r\n47.2 8.3\r\n47.3 8.25\r\n";
const std::string taxiway = "\r\n#Taxiway\r\n409\r\n47.9 8.1\r\n47.95 8.15\r\n";
// New Area with an empty elevation box: the pad carries the taxiway's 409.
const std::string pad = "\r\n#Pad\r\n\r\n46.5 7.5\r\n46.6 7.6\r\n46.7 7.5\r\n";
const std::string padAt409 = "\r\n#Pad\r\n409\r\n46.5 7.5\r\n46.6 7.6\r\n46.7 7.5\r\n";

std::tm sessionStart() {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 12;
    when.tm_hour = 22;
    when.tm_min = 30;
    return when;
}

class AreaEditorTest : public ::testing::Test {
protected:
    AreaEditorTest() { folder.write("flatten.txt", apron + taxiway + pad); }

    std::string file() const { return folder.read("flatten.txt"); }
    std::filesystem::path backups() const { return folder / "backups"; }

    test::TempFolder folder;
    NumberText numbers;
    AreaEditor editor{folder / "flatten.txt", numbers, sessionStart};
};

struct EditCase {
    const char* title;
    Make make;
    std::string after;
};

TEST_F(AreaEditorTest, EachEditRewritesTheFileAndIsUndoneAndRedoneByteForByte) {
    const NumberText n;
    const std::vector<EditCase> cases = {
        {"Move Vertex",
         [](const AreaModel& m) {
             return AreaEdit::moveVertex(m, 0, 1, {47.25, 8.35});
         },
         "\r\n#Apron\r\n412.5\r\n47.1 8.2\r\n47.25 8.35\r\n47.3 8.25\r\n" + taxiway + pad},
        {"Insert Vertex",
         [](const AreaModel& m) {
             return AreaEdit::insertVertex(m, 1, 1, {47.92, 8.125});
         },
         apron + "\r\n#Taxiway\r\n409\r\n47.9 8.1\r\n47.92 8.125\r\n47.95 8.15\r\n" + pad},
        {"Insert Vertex",
         [](const AreaModel& m) {
             return AreaEdit::insertVertex(m, 1, 2, {-0.00005, -180});
         },
         apron + "\r\n#Taxiway\r\n409\r\n47.9 8.1\r\n47.95 8.15\r\n-5E-05 -180\r\n" + pad},
        {"Delete Vertex", [](const AreaModel& m) { return AreaEdit::deleteVertex(m, 2, 0); },
         apron + taxiway + "\r\n#Pad\r\n\r\n46.6 7.6\r\n46.7 7.5\r\n"},
        {"Delete Area", [](const AreaModel& m) { return AreaEdit::deleteArea(m, 0); },
         taxiway + pad},
        // The pad carried the taxiway's elevation and keeps it as its own.
        {"Delete Area", [](const AreaModel& m) { return AreaEdit::deleteArea(m, 1); },
         apron + padAt409},
        {"Rename Area", [](const AreaModel& m) { return AreaEdit::rename(m, 1, "Taxiway West"); },
         apron + "\r\n#Taxiway West\r\n409\r\n47.9 8.1\r\n47.95 8.15\r\n" + pad},
        {"Set Elevation",
         [&n](const AreaModel& m) { return AreaEdit::setElevation(m, 1, "415.25", n); },
         apron + "\r\n#Taxiway\r\n415.25\r\n47.9 8.1\r\n47.95 8.15\r\n" + padAt409},
        {"Set Elevation",
         [&n](const AreaModel& m) { return AreaEdit::setElevation(m, 2, "-3.5", n); },
         apron + taxiway + "\r\n#Pad\r\n-3.5\r\n46.5 7.5\r\n46.6 7.6\r\n46.7 7.5\r\n"},
        {"Reverse Order", [](const AreaModel& m) { return AreaEdit::reverse(m, 0); },
         "\r\n#Apron\r\n412.5\r\n47.3 8.25\r\n47.2 8.3\r\n47.1 8.2\r\n" + taxiway + pad},
    };
    const std::string before = file();
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.title + (" -> " + c.after));
        editor.perform(c.make);
        EXPECT_EQ(file(), c.after);
        EXPECT_EQ(editor.model().text(numbers), c.after);
        ASSERT_TRUE(editor.undo());
        EXPECT_EQ(file(), before);
        ASSERT_TRUE(editor.redo());
        EXPECT_EQ(file(), c.after);
        ASSERT_TRUE(editor.undo());
        EXPECT_EQ(file(), before);
        EXPECT_FALSE(editor.undo());
        EXPECT_TRUE(editor.canRedo());
    }
    EXPECT_EQ(AreaEdit::moveVertex(editor.model(), 0, 0, {1, 1}).title(), "Move Vertex");
}

// Only another area's name is taken: an area may change the case of its own.
TEST_F(AreaEditorTest, ARenameMayChangeTheCaseOfItsOwnName) {
    editor.perform([](const AreaModel& m) { return AreaEdit::rename(m, 0, "APRON"); });
    EXPECT_EQ(file().substr(0, 10), "\r\n#APRON\r\n");
    editor.perform([](const AreaModel& m) { return AreaEdit::deleteArea(m, 1); });
    editor.perform([](const AreaModel& m) { return AreaEdit::rename(m, 0, "taxiway"); });
    EXPECT_EQ(editor.model().areas[0].name, "taxiway");
}

TEST_F(AreaEditorTest, EditsStackAndUnwindInOrderAndANewEditDropsTheRedos) {
    const std::string start = file();
    editor.perform([](const AreaModel& m) { return AreaEdit::deleteArea(m, 0); });
    editor.perform([](const AreaModel& m) { return AreaEdit::deleteVertex(m, 0, 1); });
    editor.perform([](const AreaModel& m) { return AreaEdit::rename(m, 1, "Heli"); });
    const std::string three = file();
    EXPECT_EQ(three, "\r\n#Taxiway\r\n409\r\n47.9 8.1\r\n" +
                         std::string("\r\n#Heli\r\n\r\n46.5 7.5\r\n46.6 7.6\r\n46.7 7.5\r\n"));

    while (editor.undo()) {
    }
    EXPECT_EQ(file(), start);
    while (editor.redo()) {
    }
    EXPECT_EQ(file(), three);

    editor.undo();
    editor.perform([](const AreaModel& m) { return AreaEdit::reverse(m, 0); });
    EXPECT_FALSE(editor.canRedo());
    EXPECT_FALSE(editor.redo());

    // The window's table follows the areas; the last one is the current one.
    AreaTable table;
    editor.model().fillTable(table);
    EXPECT_EQ(table.areaCount, 2);
    EXPECT_EQ(table.areaVertexCount(1), 1);
    EXPECT_EQ(table.vertexCount, 3);
    EXPECT_DOUBLE_EQ(table.areaPoints(2, 3).lat, 46.7);
}

TEST_F(AreaEditorTest, TheBuildReadsEveryAreaWithItsElevationAfterEdits) {
    editor.perform(
        [&](const AreaModel& m) { return AreaEdit::setElevation(m, 1, "415", numbers); });
    editor.perform([](const AreaModel& m) { return AreaEdit::deleteArea(m, 0); });
    const AreaDocument document = AreaDocument::parse(file(), numbers);
    ASSERT_FALSE(document.failure);
    ASSERT_EQ(document.areas.size(), 2u);
    EXPECT_EQ(document.areas[0].elevation, "415");
    EXPECT_EQ(document.areas[1].elevation, "409");
    EXPECT_EQ(document.areas[1].vertices.size(), 3u);
}

TEST_F(AreaEditorTest, UntouchedAreasKeepTheirBytesWhateverTheirLineEnds) {
    const std::string handEdited = "#Apron\n412.5\n\n\n47.1  8.2\n47.2 8.3\n";
    folder.write("flatten.txt", handEdited + taxiway + "\r\n\r\n");
    editor.perform([](const AreaModel& m) { return AreaEdit::moveVertex(m, 1, 0, {47.5, 8.5}); });
    EXPECT_EQ(file(), handEdited + "\r\n#Taxiway\r\n409\r\n47.5 8.5\r\n47.95 8.15\r\n\r\n\r\n");
    editor.perform([](const AreaModel& m) { return AreaEdit::reverse(m, 0); });
    EXPECT_EQ(file(), "\r\n#Apron\r\n412.5\r\n47.2 8.3\r\n47.1 8.2\r\n" +
                          std::string("\r\n#Taxiway\r\n409\r\n47.5 8.5\r\n47.95 8.15\r\n\r\n\r\n"));
    editor.undo();
    editor.undo();
    EXPECT_EQ(file(), handEdited + taxiway + "\r\n\r\n");
}

TEST_F(AreaEditorTest, RefusedEditsChangeNothing) {
    const std::vector<std::pair<Make, std::string>> cases = {
        {[](const AreaModel& m) { return AreaEdit::rename(m, 0, ""); }, "the area name is empty"},
        {[](const AreaModel& m) { return AreaEdit::rename(m, 0, "Apron/East"); }, "character /"},
        {[](const AreaModel& m) { return AreaEdit::rename(m, 0, "CON"); }, "device"},
        {[](const AreaModel& m) { return AreaEdit::rename(m, 0, "TAXIWAY"); },
         "area 2 is named \"Taxiway\" already"},
        {[&](const AreaModel& m) { return AreaEdit::setElevation(m, 0, "12 m", numbers); },
         "another kind of line"},
        {[&](const AreaModel& m) { return AreaEdit::setElevation(m, 0, "#12", numbers); },
         "another kind of line"},
        {[&](const AreaModel& m) { return AreaEdit::setElevation(m, 0, "twelve", numbers); },
         "not a number"},
        {[&](const AreaModel& m) { return AreaEdit::setElevation(m, 0, "10000.01", numbers); },
         "outside -1000 to 10000"},
        {[&](const AreaModel& m) { return AreaEdit::setElevation(m, 0, "-1001", numbers); },
         "outside -1000 to 10000"},
        {[&](const AreaModel& m) { return AreaEdit::setElevation(m, 0, "", numbers); }, "empty"},
        {[](const AreaModel& m) {
             return AreaEdit::moveVertex(m, 0, 3, {1, 1});
         },
         "no vertex 4 in area 1"},
        {[](const AreaModel& m) {
             return AreaEdit::moveVertex(m, 0, 0, {91, 1});
         },
         "latitudes"},
        {[](const AreaModel& m) {
             return AreaEdit::insertVertex(m, 0, 5, {1, 1});
         },
         "no vertex 6"},
        {[](const AreaModel& m) { return AreaEdit::deleteArea(m, 3); }, "no area 4"},
    };
    const std::string before = file();
    for (const auto& [make, why] : cases) {
        SCOPED_TRACE(why);
        try {
            editor.perform(make);
            ADD_FAILURE() << "not refused";
        } catch (const EditRefused& refused) {
            EXPECT_NE(std::string(refused.what()).find(why), std::string::npos) << refused.what();
        }
        EXPECT_EQ(file(), before);
        EXPECT_FALSE(editor.canUndo());
    }
    // Elevations at the very limits are usable.
    editor.perform(
        [&](const AreaModel& m) { return AreaEdit::setElevation(m, 0, "10000", numbers); });
    editor.perform(
        [&](const AreaModel& m) { return AreaEdit::setElevation(m, 0, "-1000", numbers); });
    EXPECT_FALSE(folder.exists("flatten.txt.new"));
}

std::string fullArea(const std::string& name, int vertices) {
    std::string text = "\r\n#" + name + "\r\n100\r\n";
    for (int v = 0; v < vertices; ++v) {
        text += "47." + std::to_string(v + 1) + " 8\r\n";
    }
    return text;
}

TEST_F(AreaEditorTest, TheLimitsOf128AreasAnd512VerticesHold) {
    folder.write("flatten.txt", fullArea("Full", 512));
    EXPECT_THROW(editor.perform([](const AreaModel& m) {
        return AreaEdit::insertVertex(m, 0, 0, {47, 8});
    }),
                 EditRefused);
    editor.perform([](const AreaModel& m) { return AreaEdit::deleteVertex(m, 0, 0); });
    editor.perform([](const AreaModel& m) { return AreaEdit::insertVertex(m, 0, 511, {47, 8}); });
    EXPECT_EQ(editor.model().areas[0].vertices.size(), 512u);

    // An area deleted, then the file filled to 128 areas by captures: the undo would make 129.
    std::string areas;
    for (int a = 0; a < 128; ++a) {
        areas += fullArea("A" + std::to_string(a), 1);
    }
    folder.write("flatten.txt", areas);
    editor.perform([](const AreaModel& m) { return AreaEdit::deleteArea(m, 5); });
    const std::string deleted = file();
    test::writeBytes(folder / "flatten.txt", deleted + fullArea("Captured", 0));
    try {
        editor.undo();
        ADD_FAILURE() << "undo not refused";
    } catch (const EditRefused& refused) {
        EXPECT_NE(std::string(refused.what()).find("more than 128 areas"), std::string::npos);
    }
    EXPECT_EQ(file(), deleted + fullArea("Captured", 0));
    EXPECT_FALSE(editor.canUndo());
}

TEST_F(AreaEditorTest, CapturesBetweenEditsKeepTheHistoryAndAHandEditClearsIt) {
    editor.perform([](const AreaModel& m) { return AreaEdit::rename(m, 0, "Apron East"); });
    editor.perform([](const AreaModel& m) { return AreaEdit::deleteVertex(m, 2, 2); });
    // Add Vertex appends to the last area, New Area starts another.
    const std::string captured = file() + "47.0 7.0\r\n" + "\r\n#Stand\r\n410\r\n";
    test::writeBytes(folder / "flatten.txt", captured);
    // The pad has changed since its vertex was deleted: that undo is refused and dropped.
    EXPECT_THROW(editor.undo(), EditRefused);
    EXPECT_EQ(file(), captured);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(file().substr(0, apron.size()), apron);
    EXPECT_EQ(editor.model().areas.size(), 4u);

    editor.perform([](const AreaModel& m) { return AreaEdit::reverse(m, 1); });
    folder.write("flatten.txt", apron);
    EXPECT_FALSE(editor.undo());
    EXPECT_EQ(file(), apron);
}

TEST_F(AreaEditorTest, LinesAnEditWouldLoseRefuseEditingAndNameTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"300\r\n" + apron, "line 1 (\"300\") comes before the first area"},
        {"#A\r\n12\r\n47 8\r\n13\r\n", "line 2 (\"12\") is an elevation line that line 4 replaces"},
        // A note between areas is the elevation line of the area before it.
        {apron + "TODO:recheck\r\n" + taxiway,
         "line 3 (\"412.5\") is an elevation line that line 7 replaces"},
        {apron + "47.4 8.3 west corner\r\n" + taxiway,
         "line 7 (\"47.4 8.3 west corner\") stops "
         "the load (Type mismatch)"},
        {apron + "; comment\r\n", "line 7 (\"; comment\") stops the load"},
        {"47 8\r\n" + apron, "line 1 (\"47 8\") stops the load (Subscript out of range)"},
        {fullArea("Full", 513), "line 516 (\"47.513 8\") stops the load"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(why);
        folder.write("flatten.txt", text);
        try {
            editor.perform([](const AreaModel& m) { return AreaEdit::reverse(m, 0); });
            ADD_FAILURE() << "not refused";
        } catch (const EditRefused& refused) {
            EXPECT_NE(std::string(refused.what()).find("flatten.txt cannot be edited: " + why),
                      std::string::npos)
                << refused.what();
        }
        EXPECT_EQ(file(), text);
    }
    EXPECT_FALSE(std::filesystem::exists(backups()));
}

TEST_F(AreaEditorTest, TheFirstEditOfASessionKeepsACopyOfTheFile) {
    const std::string original = file();
    std::filesystem::create_directories(backups());
    test::writeBytes(backups() / "flatten-20261212-223000.txt", "older");
    editor.perform([](const AreaModel& m) { return AreaEdit::reverse(m, 0); });
    editor.perform([](const AreaModel& m) { return AreaEdit::reverse(m, 1); });
    EXPECT_EQ(editor.backup(), backups() / "flatten-20261212-223000-2.txt");
    EXPECT_EQ(test::bytesOf(editor.backup()), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(backups()),
                            std::filesystem::directory_iterator()),
              2);
}

}  // namespace
}  // namespace tl
