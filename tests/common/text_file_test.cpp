/*
 * Checks TextFile's reading, writing and failure reporting on real files in a temporary folder.
 * Reading is checked two ways: splitLines on a string and forEachLine on the same bytes written to
 * disk must give the same lines, even where lines cross read blocks. Writers are checked byte for
 * byte with bytesOf. Failures are checked by the number failureNumber takes from the thrown
 * Failure and by its description. The disk-full cases hold a FileSizeLimit only inside a block, so
 * the checks after it run without the limit.
 */
#include "common/text_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/failure.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace tl {
namespace {

using Lines = std::vector<std::string>;
using test::bytesOf;
using test::failureNumber;
using test::writeBytes;

// Copies each view into a string so the lines can still be compared after forEachLine has
// returned.
Lines linesOf(const std::filesystem::path& path) {
    Lines lines;
    TextFile::forEachLine(path, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

TEST(TextFile, SplitLinesOnCrLfAndBareLf) {
    struct Case {
        std::string text;
        Lines lines;
    };
    // Only CR LF and a bare LF end a line, and a CR alone stays in the line, as in "a\rb" and a
    // trailing "a\r". A line without an ending still counts, and a final ending adds no empty
    // line: "\r\n\r\n" gives two empty lines, not three. The last case passes an explicit length
    // of 7 so the string keeps its NUL and high bytes.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"#A\r\n12\n\r\n47.1 8.2", {"#A", "12", "", "47.1 8.2"}},
        {"a\rb\r\n", {"a\rb"}},
        {"a\r", {"a\r"}},
        {std::string("\xe9t\xe9\0x\r\n", 7), {std::string("\xe9t\xe9\0x", 5)}},
    };
    test::TempFolder folder;
    const auto path = folder.path() / "lines.txt";
    // The same path is rewritten for each case, so every case is read both from the string and
    // from disk.
    for (const auto& c : cases) {
        EXPECT_EQ(TextFile::splitLines(c.text), c.lines) << testing::PrintToString(c.text);
        writeBytes(path, c.text);
        EXPECT_EQ(linesOf(path), c.lines) << testing::PrintToString(c.text);
    }
}

// Lines that cross the blocks in which a file is read, a CR LF split between two blocks among
// them, come out whole.
TEST(TextFile, LinesAcrossReadBlocksComeOutWhole) {
    std::string text;
    // Lengths follow 0, 13, 104, 741, 5200, 413, … below 9000, each line filled with one letter.
    // Lines whose length divides by 3 end in a bare LF and the rest in CR LF, until the text
    // passes 300 KiB.
    for (std::size_t length = 0; text.size() < 300 * 1024; length = (length * 7 + 13) % 9000) {
        text += std::string(length, static_cast<char>('a' + length % 26));
        text += length % 3 == 0 ? "\n" : "\r\n";
    }
    // Overwrites the bytes on each side of the 64 KiB and 128 KiB marks with CR and LF, so a CR LF
    // straddles those block edges whatever line was there.
    for (const std::size_t blockEnd : {64 * 1024, 128 * 1024}) {
        text[blockEnd - 1] = '\r';
        text[blockEnd] = '\n';
    }
    // A last line with no ending must still come out of both readers.
    text += "last";
    test::TempFolder folder;
    const auto path = folder.path() / "long.txt";
    writeBytes(path, text);
    // splitLines on the whole string is the reference the block-wise reader must match.
    EXPECT_EQ(linesOf(path), TextFile::splitLines(text));
}

TEST(TextFile, AppendWritesCrLfLinesAndReadsBackByteForByte) {
    test::TempFolder folder;
    const auto path = folder / "flatten.txt";
    // The explicit length of 8 keeps the embedded NUL, which must survive the round trip.
    const std::string odd("N\xe4he \0 x", 8);
    // Each line gets CR LF, so the leading empty line becomes a bare "\r\n". Appending an empty
    // list leaves the file as it was.
    TextFile::appendLines(path, {"", "#A", "12"});
    TextFile::appendLines(path, {odd}, true);
    TextFile::appendLines(path, {});
    EXPECT_EQ(bytesOf(path), "\r\n#A\r\n12\r\n" + odd + "\r\n");
    // readAll returns the raw bytes, while readLines splits them as forEachLine does.
    EXPECT_EQ(TextFile::readAll(path), bytesOf(path));
    EXPECT_EQ(TextFile::readLines(path), (Lines{"", "#A", "12", odd}));
}

TEST(TextFile, WriteLinesReplacesTouchKeeps) {
    test::TempFolder folder;
    const auto path = folder / "flatten.bat";
    // touch creates an empty file but keeps the contents of one that exists. writeLines replaces
    // the whole file each time.
    TextFile::touch(path);
    EXPECT_TRUE(TextFile::exists(path));
    EXPECT_EQ(bytesOf(path), "");
    TextFile::writeLines(path, {"one", "two"});
    TextFile::touch(path);
    EXPECT_EQ(bytesOf(path), "one\r\ntwo\r\n");
    TextFile::writeLines(path, {"three"});
    EXPECT_EQ(bytesOf(path), "three\r\n");
}

TEST(TextFile, AppendTextAddsBytesAsTheyAreAndReplaceTextSwapsTheWholeFile) {
    test::TempFolder folder;
    const auto path = folder / "flatten.txt";
    // appendText adds no line ending of its own, so the second call continues the "12" line.
    TextFile::appendText(path, "\r\n#A\r\n12", true);
    TextFile::appendText(path, "\r\n47.1 8.2\r\n");
    EXPECT_EQ(bytesOf(path), "\r\n#A\r\n12\r\n47.1 8.2\r\n");

    const auto target = folder / "areas.kml";
    TextFile::replaceText(target, "first\n");
    TextFile::replaceText(target, "second\n");
    EXPECT_EQ(bytesOf(target), "second\n");
    // A missing folder fails with 76.
    EXPECT_EQ(test::failureNumber([&] { TextFile::replaceText(folder / "no" / "a.kml", "x"); }),
              76);
    // What stays in the folder is the two files, no temporary one beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              2);
}

// Reading a missing file, or a file in a missing folder, gives 53. Reading or writing a path that
// is a folder gives 75. Creating a file in a missing folder gives 76.
TEST(TextFile, FailuresCarryTheirNumbers) {
    test::TempFolder folder;
    const auto missing = folder / "missing.txt";
    const auto inMissingFolder = folder / "no" / "file.txt";
    EXPECT_EQ(failureNumber([&] { TextFile::readAll(missing); }), 53);
    EXPECT_EQ(failureNumber([&] { TextFile::readLines(inMissingFolder); }), 53);
    EXPECT_EQ(failureNumber([&] { TextFile::readAll(folder.path()); }), 75);
    EXPECT_EQ(failureNumber([&] { TextFile::appendLines(inMissingFolder, {"x"}); }), 76);
    EXPECT_EQ(failureNumber([&] { TextFile::appendLines(folder.path(), {"x"}); }), 75);
    EXPECT_EQ(failureNumber([&] { TextFile::writeLines(folder.path(), {"x"}); }), 75);
    EXPECT_EQ(failureNumber([&] { TextFile::touch(inMissingFolder); }), 76);
    EXPECT_FALSE(TextFile::exists(missing));
}

// What the user reads: the file's name, and for access failures the system's reason.
TEST(TextFile, FailuresNameTheirFile) {
    test::TempFolder folder;
    // Returns the Failure's description, or "no failure" when nothing was thrown. Other exception
    // types propagate and fail the test.
    const auto describe = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const Failure& failure) {
            return failure.description();
        }
        return std::string("no failure");
    };
    EXPECT_EQ(describe([&] { TextFile::readAll(folder / "flatten.ini"); }),
              "File not found (flatten.ini)");
    EXPECT_EQ(describe([&] { TextFile::forEachLine(folder / "flatten.txt", [](auto) {}); }),
              "File not found (flatten.txt)");
    // The folder's own name is used, since the description shows only the last path part.
    EXPECT_EQ(describe([&] { TextFile::readAll(folder.path()); }),
              "Path/File access error (" + folder.path().filename().string() + ": not a file)");
    const auto missingFolder = folder / "gone" / "flatten.bat";
    EXPECT_EQ(describe([&] { TextFile::appendLines(missingFolder, {"x"}); }),
              "Path not found (flatten.bat)");
    TextFile::touch(folder / "flatten.txt");
    // For an access error, the system's reason follows the file name after a colon.
    EXPECT_EQ(describe([&] { TextFile::createNew(folder / "flatten.txt", "x"); }),
              "Path/File access error (flatten.txt: File exists)");
}

TEST(TextFile, ByteOrderMarkIsSkippedByTextReaders) {
    test::TempFolder folder;
    const auto path = folder / "flatten.txt";
    // The UTF-8 byte order mark is dropped by readText and forEachLine but kept by readAll.
    writeBytes(path, "\xEF\xBB\xBF#A\r\n12\r\n");
    EXPECT_EQ(TextFile::readText(path), "#A\r\n12\r\n");
    EXPECT_EQ(linesOf(path), (Lines{"#A", "12"}));
    EXPECT_EQ(TextFile::readAll(path), bytesOf(path));
    // Only at the very start, and only whole.
    writeBytes(path,
               "\xEF\xBB#A\r\n\xEF\xBB\xBF"
               "12");
    EXPECT_EQ(TextFile::readText(path), bytesOf(path));
    EXPECT_EQ(linesOf(path), (Lines{"\xEF\xBB#A",
                                    "\xEF\xBB\xBF"
                                    "12"}));
}

TEST(TextFile, CreateNewWritesOnlyAFreshFile) {
    test::TempFolder folder;
    const auto path = folder / "copy.txt";
    TextFile::createNew(path, "#A\r\n");
    EXPECT_EQ(bytesOf(path), "#A\r\n");
    // A second createNew fails with 75 and leaves the first contents as they were.
    EXPECT_EQ(failureNumber([&] { TextFile::createNew(path, "other"); }), 75);
    EXPECT_EQ(bytesOf(path), "#A\r\n");
    TextFile::syncFolder(folder.path());
    // syncFolder on a missing folder fails with 53.
    EXPECT_EQ(failureNumber([&] { TextFile::syncFolder(folder / "none"); }), 53);
}

TEST(TextFile, RemoveDeletesFilesOnly) {
    test::TempFolder folder;
    const auto path = folder / "bgl-asm.txt";
    TextFile::touch(path);
    // remove returns true only when it deleted a file. A second call finds nothing and returns
    // false.
    EXPECT_TRUE(TextFile::remove(path));
    EXPECT_FALSE(TextFile::exists(path));
    EXPECT_FALSE(TextFile::remove(path));
    std::filesystem::create_directory(folder / "sub");
    // A folder counts as not existing for TextFile, and remove leaves it in place.
    EXPECT_FALSE(TextFile::exists(folder / "sub"));
    EXPECT_FALSE(TextFile::remove(folder / "sub"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sub"));
}

TEST(TextFile, AShortAppendIsCutBackAndReportedAsDiskFull) {
    test::TempFolder folder;
    const auto path = folder / "flatten.txt";
    const std::string before = "#A\r\n12\r\n47.1 8.2\r\n";
    writeBytes(path, before);
    std::int32_t partial = 0;
    std::int32_t none = 0;
    {
        // Room for part of the first append, none for the second.
        test::FileSizeLimit limit(before.size() + 5);
        partial = failureNumber([&] {
            TextFile::appendLines(path, {"47.2 8.3", "47.3 8.4"}, true);
        });
        // full.txt is written exactly up to the limit, so appending "y\r\n" finds no room at all.
        writeBytes(folder / "full.txt", std::string(before.size() + 5, 'x'));
        none = failureNumber([&] { TextFile::appendLines(folder / "full.txt", {"y"}); });
    }
    EXPECT_EQ(partial, 61);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(none, 61);
    EXPECT_EQ(bytesOf(folder / "full.txt"), std::string(before.size() + 5, 'x'));
}

TEST(TextFile, ReplaceTextSwapsTheWholeFileOrLeavesItAsItWas) {
    test::TempFolder folder;
    const auto path = folder / "flatten.txt";
    writeBytes(path, "old\r\n");
    TextFile::replaceText(path, "new\r\nlines\r\n");
    EXPECT_EQ(bytesOf(path), "new\r\nlines\r\n");
    // replaceText works through flatten.txt.new beside the target, and that file must not remain
    // afterwards.
    EXPECT_FALSE(folder.exists("flatten.txt.new"));

    std::int32_t full = 0;
    {
        // An 8-byte limit stops the 64-byte replacement, so the old contents must survive whole.
        test::FileSizeLimit limit(8);
        full = failureNumber([&] { TextFile::replaceText(path, std::string(64, 'x')); });
    }
    EXPECT_EQ(full, 61);
    EXPECT_EQ(bytesOf(path), "new\r\nlines\r\n");
    EXPECT_FALSE(folder.exists("flatten.txt.new"));

    // Something in the way of the new file, and a folder that is missing.
    std::filesystem::create_directory(folder / "flatten.txt.new");
    EXPECT_EQ(failureNumber([&] { TextFile::replaceText(path, "x"); }), 75);
    EXPECT_EQ(bytesOf(path), "new\r\nlines\r\n");
    EXPECT_EQ(failureNumber([&] { TextFile::replaceText(folder / "no" / "flatten.txt", "x"); }),
              76);
}

}  // namespace
}  // namespace tl
