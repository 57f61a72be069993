#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "editing/area_editor.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace tl {
namespace {

using test::failureNumber;

const std::string areas =
    "\r\n#Apron\r\n412.5\r\n47.1 8.2\r\n47.2 8.3\r\n"
    "\r\n#Taxiway\r\n409\r\n47.9 8.1\r\n";

std::tm noon() {
    std::tm when{};
    when.tm_year = 2027 - 1900;
    when.tm_mday = 1;
    when.tm_hour = 12;
    return when;
}

AreaEdit moveFirst(const AreaModel& model) {
    return AreaEdit::moveVertex(model, 0, 0, {47.15, 8.25});
}

// A failed write leaves the file, the areas and the history as they were; the next edit goes on
// from there.
void expectUnchanged(const test::TempFolder& folder, AreaEditor& editor) {
    EXPECT_EQ(folder.read("flatten.txt"), areas);
    EXPECT_FALSE(folder.exists("flatten.txt.new"));
    EXPECT_EQ(editor.model().areas[0].vertices[0].lat, 47.1);
    EXPECT_FALSE(editor.canUndo());
}

TEST(AreaRewriteFaults, AWriteCutShortChangesNothing) {
    test::TempFolder folder;
    folder.write("flatten.txt", areas);
    NumberText numbers;
    AreaEditor editor(folder / "flatten.txt", numbers, noon);
    std::int32_t failure = 0;
    {
        // Room for the backup, not for the longer new file.
        test::FileSizeLimit limit(areas.size() + 1);
        failure = failureNumber([&] { editor.perform(moveFirst); });
    }
    EXPECT_EQ(failure, 61);
    expectUnchanged(folder, editor);

    editor.perform(moveFirst);
    EXPECT_EQ(test::bytesOf(editor.backup()), areas);
    EXPECT_EQ(
        folder.read("flatten.txt"),
        "\r\n#Apron\r\n412.5\r\n47.15 8.25\r\n47.2 8.3\r\n\r\n#Taxiway\r\n409\r\n47.9 8.1\r\n");
}

TEST(AreaRewriteFaults, AnUndoThatCannotBeWrittenStaysUndoable) {
    test::TempFolder folder;
    folder.write("flatten.txt", areas);
    NumberText numbers;
    AreaEditor editor(folder / "flatten.txt", numbers, noon);
    editor.perform([](const AreaModel& m) { return AreaEdit::deleteArea(m, 1); });
    const std::string deleted = folder.read("flatten.txt");
    std::filesystem::create_directory(folder / "flatten.txt.new");
    EXPECT_EQ(failureNumber([&] { editor.undo(); }), 75);
    EXPECT_EQ(folder.read("flatten.txt"), deleted);
    EXPECT_EQ(editor.model().areas.size(), 1u);
    std::filesystem::remove(folder / "flatten.txt.new");
    EXPECT_TRUE(editor.undo());
    EXPECT_EQ(folder.read("flatten.txt"), areas);
}

TEST(AreaRewriteFaults, AFolderThatCannotBeWrittenChangesNothing) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not hold for root";
    }
    test::TempFolder folder;
    folder.write("flatten.txt", areas);
    std::filesystem::create_directory(folder / "backups");
    std::filesystem::permissions(
        folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    NumberText numbers;
    AreaEditor editor(folder / "flatten.txt", numbers, noon);
    EXPECT_EQ(failureNumber([&] { editor.perform(moveFirst); }), 75);
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    expectUnchanged(folder, editor);
}

TEST(AreaRewriteFaults, ABackupThatCannotBeMadeStopsTheEdit) {
    test::TempFolder folder;
    folder.write("flatten.txt", areas);
    folder.write("backups", "a file where the folder would be");
    NumberText numbers;
    AreaEditor editor(folder / "flatten.txt", numbers, noon);
    EXPECT_EQ(failureNumber([&] { editor.perform(moveFirst); }), 75);
    expectUnchanged(folder, editor);
}

}  // namespace
}  // namespace tl
