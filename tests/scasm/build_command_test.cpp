#include "scasm/build_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/text_file.h"
#include "tests/scasm/folder_files.h"
#include "tests/scasm/recording_launcher.h"
#include "tests/support/fake_window.h"

namespace tl {
namespace {

using test::crlf;

std::string reportHead(std::string_view label, int number) {
    return "Error encountered in procedure " + std::string(label) +
           "\r\n\r\nError Number: " + std::to_string(number) + "\r\n";
}

std::string vertexLines(int count, double lat) {
    std::string text;
    for (int k = 0; k < count; ++k) {
        text += std::to_string(lat + k / 1000.0) + " 8.5\r\n";
    }
    return text;
}

class BuildCommandTest : public ::testing::Test {
protected:
    BuildCommandTest() { std::filesystem::create_directory(folder.path()); }

    BuildCommand::Outcome build(std::string_view areaFile, bool start = true) {
        std::ofstream(folder.file("flatten.txt"), std::ios::binary) << areaFile;
        return command.build(start);
    }
    std::string file(std::string_view name) const { return TextFile::readAll(folder.file(name)); }
    std::vector<std::string> lines(std::string_view name) const {
        return TextFile::readLines(folder.file(name));
    }
    bool exists(std::string_view name) const { return TextFile::exists(folder.file(name)); }
    void reset() {
        window.messages.clear();
        launcher.starts.clear();
    }

    test::TempFolder temp;
    ProgramFolder folder{(temp / "prog")};
    NumberText numbers;
    test::FakeWindow window;
    ErrorReporter reporter{window};
    test::RecordingLauncher launcher;
    ProgramState program;
    BuildState& state = program.build;
    BuildCommand command{{window, reporter, folder, numbers, program}, launcher};
};

TEST_F(BuildCommandTest, BuildsEveryAreaCopiesTheAreaFileAndStartsTheBatch) {
    TextFile::writeLines(folder.file("flatten.bat"), {"echo left from an earlier build"});

    const auto outcome =
        build("\r\n#A\r\n412.5\r\n47.25 8.5\r\n51.5 -0.125\r\n\r\n#B\r\n409\r\n47.9 8.1\r\n");

    EXPECT_EQ(file("flatten.bat"), crlf({
                                       R"(scasm "A.sca" "A.bgl")",
                                       R"(scasm "B.sca" "B.bgl")",
                                       R"(copy flatten.txt "A-flatten.txt")",
                                   }));
    EXPECT_EQ(file("A.sca"), test::workedExampleSource('.'));
    const auto b = lines("B.sca");
    ASSERT_EQ(b.size(), 11u);
    EXPECT_EQ(b[3], "Header ( 1 47.9 47.9 8.1 8.1)");
    EXPECT_EQ(b[7], "  Elevation ( 409");
    EXPECT_EQ(b[8], "    47.9       8.1          ;1");

    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].batchFile, folder.file("flatten.bat"));
    EXPECT_EQ(launcher.starts[0].workingFolder, folder.path());
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(outcome.areasWritten, 2);
    EXPECT_EQ(outcome.areasFailed, 0);
    EXPECT_TRUE(outcome.copied);
    EXPECT_TRUE(outcome.batchStarted);
}

TEST_F(BuildCommandTest, FileWithoutNamedAreaHasNoDataToProcess) {
    const std::string files[] = {"", "\r\n\r\n", "12\r\n", "#\r\n12\r\n47 8\r\n#\r\n"};
    for (const std::string& areaFile : files) {
        reset();
        TextFile::writeLines(folder.file("flatten.bat"), {"echo old"});

        const auto outcome = build(areaFile);

        EXPECT_EQ(window.messages, std::vector<std::string>{"No data to process!"}) << areaFile;
        EXPECT_FALSE(exists("flatten.bat")) << areaFile;
        EXPECT_TRUE(launcher.starts.empty());
        EXPECT_FALSE(outcome.copied);
        EXPECT_EQ(test::bytesOf(temp / "prog/flatten.txt"), areaFile);
    }
}

TEST_F(BuildCommandTest, BareHeaderAtTheEndStillCopiesAndStarts) {
    const auto outcome = build("#A\r\n1\r\n47.5  8.25\r\n#\r\n2\r\n48 9\r\n");

    EXPECT_EQ(file("flatten.bat"), crlf({
                                       R"(scasm "A.sca" "A.bgl")",
                                       R"(copy flatten.txt "A-flatten.txt")",
                                   }));
    const auto a = lines("A.sca");
    ASSERT_EQ(a.size(), 11u);
    EXPECT_EQ(a[8], "    47.5       8.25         ;1");
    EXPECT_EQ(launcher.starts.size(), 1u);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_TRUE(outcome.batchStarted);
}

TEST_F(BuildCommandTest, UnnamedAreasAreSkippedAndElevationsCarryOver) {
    build("3\n#\n5\n10 10\n#A\n47 8\n#\n11 11\n#B\n48 9\n#C\n7\n49 9\n");

    EXPECT_EQ(file("flatten.bat"), crlf({
                                       R"(scasm "A.sca" "A.bgl")",
                                       R"(scasm "B.sca" "B.bgl")",
                                       R"(scasm "C.sca" "C.bgl")",
                                       R"(copy flatten.txt "A-flatten.txt")",
                                   }));
    // The elevation of an area without one is the last one read before it.
    EXPECT_EQ(lines("A.sca")[7], "  Elevation ( 5");
    EXPECT_EQ(lines("B.sca")[7], "  Elevation ( 5");
    EXPECT_EQ(lines("C.sca")[7], "  Elevation ( 7");
    // Every area numbers its own vertices from 1; those of unnamed areas go nowhere.
    EXPECT_EQ(lines("B.sca").size(), 11u);
    EXPECT_EQ(lines("B.sca")[8], "    48         9            ;1");
    EXPECT_EQ(lines("B.sca")[3], "Header ( 1 48 48 9 9)");
}

TEST_F(BuildCommandTest, ElevationBeforeTheFirstHeaderServesTheFirstArea) {
    build("3\r\n#A\r\n47 8\r\n");
    EXPECT_EQ(lines("A.sca")[7], "  Elevation ( 3");
}

TEST_F(BuildCommandTest, FiveHundredTwelveVerticesFitAndTheNextOneEndsTheBuild) {
    const auto outcome = build("#A\r\n1\r\n" + vertexLines(512, 47) + "#B\r\n1\r\n" +
                               vertexLines(513, 48) + "#C\r\n1\r\n49 8\r\n");

    EXPECT_EQ(lines("A.sca").size(), 8u + 512u + 2u);
    EXPECT_EQ(lines("A.sca")[8 + 511].substr(lines("A.sca")[8 + 511].rfind(';')), ";512");
    EXPECT_EQ(file("flatten.bat"), crlf({R"(scasm "A.sca" "A.bgl")"}));
    EXPECT_FALSE(exists("B.sca"));
    EXPECT_FALSE(exists("C.sca"));
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].rfind(reportHead("cmdCreateBGL", 9), 0), 0u) << window.messages[0];
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_EQ(outcome.areasWritten, 1);
    EXPECT_FALSE(outcome.copied);
}

TEST_F(BuildCommandTest, TextThatIsNotANumberEndsTheBuild) {
    struct BadCase {
        std::string areaB;
        int number;
    };
    const BadCase cases[] = {
        {"1\r\n47.25 8.5 ; corner\r\n", 13},
        {"12 m\r\n", 13},
        {"high\r\n", 13},
        {"1\r\n   \r\n", 13},
        {"1E39\r\n", 6},
        {"1\r\n47,25 8\r\n", 13},
    };
    for (const BadCase& c : cases) {
        reset();
        const auto outcome = build("#A\r\n1\r\n47 8\r\n#B\r\n" + c.areaB + "#C\r\n49 8\r\n");

        ASSERT_EQ(window.messages.size(), 1u) << c.areaB;
        EXPECT_EQ(window.messages[0].rfind(reportHead("cmdCreateBGL", c.number), 0), 0u)
            << window.messages[0];
        EXPECT_EQ(file("flatten.bat"), crlf({R"(scasm "A.sca" "A.bgl")"})) << c.areaB;
        EXPECT_TRUE(exists("A.sca"));
        EXPECT_FALSE(exists("C.sca"));
        EXPECT_TRUE(launcher.starts.empty());
        EXPECT_FALSE(outcome.copied);
        std::filesystem::remove(folder.file("A.sca"));
    }
}

// The last line of the report says what, where and in which area.
TEST_F(BuildCommandTest, FailuresNameTheFileTheLineAndTheArea) {
    const struct {
        std::string areaFile;
        std::string description;
    } cases[] = {
        {"#A\r\n1\r\n47 8\r\n\r\n#Apron\r\n12,5\r\n",
         "Type mismatch (flatten.txt, line 6, area 'Apron': \"12,5\", expected an elevation in "
         "metres)"},
        {"#A\r\n1\r\n47 8\r\n#\r\n47 8x\r\n",
         "Type mismatch (flatten.txt, line 5, area '': \"47 8x\", expected latitude longitude)"},
        {"#A\r\n1\r\n 12,5 \r\n",
         "Type mismatch (flatten.txt, line 3, area 'A': \" 12,5 \", expected an elevation in "
         "metres)"},
        {"1E39\r\n#A\r\n",
         "Overflow (flatten.txt, line 1: \"1E39\", expected an elevation in metres)"},
        {"\xEF\xBB\xBF"
         "47 8\r\n#A\r\n",
         "Subscript out of range: vertex line before the first "
         "area header (flatten.txt, line 1)"},
    };
    for (const auto& c : cases) {
        reset();
        build(c.areaFile);
        ASSERT_EQ(window.messages.size(), 1u) << c.areaFile;
        const std::string& message = window.messages[0];
        EXPECT_EQ(message.substr(message.rfind("\r\n") + 2), c.description);
    }
    // A byte-order mark and a tab are read as the load reads them.
    reset();
    build("\xEF\xBB\xBF#T\r\n412.5\t\r\n47.5\t8.25\r\n");
    EXPECT_TRUE(window.messages.empty()) << window.messages[0];
    EXPECT_NE(file("T.sca").find("\r\n    47.5       8.25         ;1\r\n"), std::string::npos)
        << file("T.sca");
}

// Create bgl (s) asks before it builds areas with problems; Build builds them as they are.
TEST_F(BuildCommandTest, CreateBglAsksBeforeBuildingAreasWithProblems) {
    const std::string clean = "#A\r\n1\r\n47 8\r\n47 8.1\r\n47.1 8\r\n";
    std::ofstream(folder.file("flatten.txt"), std::ios::binary) << clean;
    command.cmdCreateBGL_Click();
    EXPECT_TRUE(window.questions.empty());
    EXPECT_EQ(launcher.starts.size(), 1u);

    const std::string clockwise = "#B\r\n1\r\n47.1 8\r\n47 8.1\r\n47 8\r\n";
    std::ofstream(folder.file("flatten.txt"), std::ios::binary) << clockwise;
    const std::string batchBefore = file("flatten.bat");
    reset();
    window.answer = false;
    EXPECT_FALSE(command.cmdCreateBGL_Click().has_value());
    EXPECT_EQ(
        window.questions,
        std::vector<std::string>{
            "The areas of flatten.txt have these problems:\r\n\r\n"
            "flatten.txt:1: area 'B': clockwise: the vertices run clockwise; record them "
            "counter-clockwise, as the window asks\r\n\r\nBuild them as they are?[Build|*Cancel]"});
    // Cancel: nothing at all happens, not even the old batch file goes.
    EXPECT_EQ(file("flatten.bat"), batchBefore);
    EXPECT_FALSE(exists("B.sca"));
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_TRUE(window.messages.empty());

    window.answer = true;
    const auto outcome = command.cmdCreateBGL_Click();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->areasWritten, 1);
    EXPECT_TRUE(outcome->batchStarted);
    EXPECT_EQ(file("flatten.bat"),
              crlf({R"(scasm "B.sca" "B.bgl")", R"(copy flatten.txt "B-flatten.txt")"}));
    EXPECT_TRUE(exists("B.sca"));
    EXPECT_EQ(launcher.starts.size(), 1u);
}

TEST_F(BuildCommandTest, TheQuestionListsTwentyProblemsAndCountsTheRest) {
    std::string areaFile;
    for (int k = 1; k <= 25; ++k) {
        areaFile += "#A" + std::to_string(k) + "\r\n1\r\n47 8\r\n";
    }
    std::ofstream(folder.file("flatten.txt"), std::ios::binary) << areaFile;
    window.answer = false;
    command.cmdCreateBGL_Click();
    ASSERT_EQ(window.questions.size(), 1u);
    const std::vector<std::string> shown = TextFile::splitLines(window.questions[0]);
    ASSERT_EQ(shown.size(), 2u + 20u + 1u + 2u);
    EXPECT_EQ(shown[2],
              "flatten.txt:1: area 'A1': too-few-vertices: the area has 1 vertex; an "
              "area needs at least 3");
    EXPECT_EQ(shown[21].rfind("flatten.txt:58: area 'A20': ", 0), 0u) << shown[21];
    EXPECT_EQ(shown[22], "and 5 more");
    // A file that cannot be read asks nothing: the build reports it as before.
    std::filesystem::remove(folder.file("flatten.txt"));
    window.questions.clear();
    command.cmdCreateBGL_Click();
    EXPECT_TRUE(window.questions.empty());
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].rfind(reportHead("cmdCreateBGL", 53), 0), 0u);
}

TEST_F(BuildCommandTest, VertexBeforeTheFirstHeaderIsRefusedWhateverTheLastBuildLeft) {
    build("#A\r\n1\r\n47 8\r\n48 9\r\n");
    std::filesystem::remove(folder.file("A.sca"));
    reset();

    const auto outcome = build("47 8\r\n#A\r\n1\r\n47 8\r\n");

    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].rfind(reportHead("cmdCreateBGL", 9), 0), 0u);
    EXPECT_EQ(test::namesIn(temp.path()), std::set<std::string>{"prog"});
    EXPECT_EQ(test::namesIn(temp / "prog"), std::set<std::string>{"flatten.txt"});
    EXPECT_FALSE(outcome.copied);
}

TEST_F(BuildCommandTest, MissingAreaFileIsReportedAfterTheBatchIsDeleted) {
    TextFile::writeLines(folder.file("flatten.bat"), {"echo old"});

    const auto outcome = command.build(true);

    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].rfind(reportHead("cmdCreateBGL", 53), 0), 0u);
    EXPECT_FALSE(exists("flatten.bat"));
    EXPECT_FALSE(outcome.copied);
}

TEST_F(BuildCommandTest, BoundsCompareRoundedSumsStrictly) {
    // 1E-17 + 90 rounds to 90: the second vertex of each file leaves every bound as it is.
    build("#E\r\n0\r\n0 0\r\n1E-17 1E-17\r\n");
    EXPECT_EQ(lines("E.sca")[3], "Header ( 1 0 0 0 0)");
    EXPECT_EQ(lines("E.sca")[4], "LatRange ( 0 0)");

    build("#E\r\n0\r\n1E-17 1E-17\r\n0 0\r\n");
    EXPECT_EQ(lines("E.sca")[3], "Header ( 1 1E-17 1E-17 1E-17 1E-17)");

    build("#E\r\n0\r\n-89.5 179.5\r\n89.5 -179.5\r\n0 0\r\n");
    EXPECT_EQ(lines("E.sca")[3], "Header ( 1 89.5 -89.5 179.5 -179.5)");
    EXPECT_EQ(lines("E.sca")[4], "LatRange ( -89.5 89.5)");
}

TEST_F(BuildCommandTest, UnusableNamesAreRefusedAndTheCopyTakesTheFirstUsableOne) {
    const auto outcome = build(
        "#CON\r\n1\r\n47 8\r\n#Good one\r\n1\r\n48 9\r\n#x\" & del *.* & \"\r\n49 9\r\n"
        "#..\\up\r\n49 9\r\n#B%PATH%\r\n50 9\r\n#Good two\r\n2\r\n51 9\r\n");

    EXPECT_EQ(file("flatten.bat"), crlf({
                                       R"(scasm "Good one.sca" "Good one.bgl")",
                                       R"(scasm "B%%PATH%%.sca" "B%%PATH%%.bgl")",
                                       R"(scasm "Good two.sca" "Good two.bgl")",
                                       R"(copy flatten.txt "Good one-flatten.txt")",
                                   }));
    EXPECT_EQ(test::namesIn(temp.path()), std::set<std::string>{"prog"});
    EXPECT_EQ(lines("Good two.sca")[7], "  Elevation ( 2");
    EXPECT_TRUE(exists("B%PATH%.sca"));
    ASSERT_EQ(window.messages.size(), 3u);
    for (const std::string& message : window.messages) {
        EXPECT_EQ(message.rfind(reportHead("ProcessArea", 52), 0), 0u) << message;
    }
    EXPECT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(outcome.areasWritten, 3);
    EXPECT_EQ(outcome.areasFailed, 3);
}

// Areas are written while the build reads on, yet every report comes where the build meets it:
// a source that cannot be written (its name is taken by a folder) before a refused name a few
// areas after it, and another such source before the text that ends the build.
TEST_F(BuildCommandTest, ReportsKeepTheOrderOfTheAreas) {
    std::filesystem::create_directory(folder.file("A10.sca"));
    std::filesystem::create_directory(folder.file("A18.sca"));
    std::string areaFile;
    for (int area = 1; area <= 20; ++area) {
        areaFile += "#" + (area == 15 ? "CON" : "A" + std::to_string(area)) + "\r\n1\r\n" +
                    vertexLines(3, 47);
    }
    areaFile += "47 eight\r\n#Never\r\n1\r\n47 8\r\n";

    const auto outcome = build(areaFile);

    const std::vector<std::string> heads = {
        reportHead("ProcessArea", 75), reportHead("ProcessArea", 52), reportHead("ProcessArea", 75),
        reportHead("cmdCreateBGL", 13)};
    ASSERT_EQ(window.messages.size(), heads.size());
    for (std::size_t k = 0; k < heads.size(); ++k) {
        EXPECT_EQ(window.messages[k].rfind(heads[k], 0), 0u) << window.messages[k];
    }
    // The last area ends at the text, before the header after it would have it written.
    const auto batch = lines("flatten.bat");
    ASSERT_EQ(batch.size(), 18u);
    EXPECT_EQ(batch[9], R"(scasm "A10.sca" "A10.bgl")");
    EXPECT_EQ(batch[14], R"(scasm "A16.sca" "A16.bgl")");
    EXPECT_EQ(lines("A19.sca").size(), 13u);
    EXPECT_FALSE(exists("A20.sca"));
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_EQ(outcome.areasWritten, 16);
    EXPECT_EQ(outcome.areasFailed, 3);
}

TEST_F(BuildCommandTest, OnlyUnusableNamesWriteNothing) {
    const auto outcome = build("#CON\r\n1\r\n47 8\r\n#a|b\r\n48 9\r\n");

    EXPECT_EQ(window.messages.size(), 3u);
    EXPECT_EQ(window.messages.back(), "No data to process!");
    EXPECT_FALSE(exists("flatten.bat"));
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_EQ(outcome.areasFailed, 2);
}

TEST_F(BuildCommandTest, FailureToStartIsReportedAfterEveryFileIsWritten) {
    launcher.failure = Failure(FailureCode::FileNotFound, "no batch runner");

    const auto outcome = build("#A\r\n1\r\n47 8\r\n");

    EXPECT_EQ(window.messages, std::vector<std::string>{reportHead("cmdCreateBGL", 53) +
                                                        "File not found: no batch runner"});
    EXPECT_EQ(file("flatten.bat"), crlf({
                                       R"(scasm "A.sca" "A.bgl")",
                                       R"(copy flatten.txt "A-flatten.txt")",
                                   }));
    EXPECT_TRUE(outcome.copied);
    EXPECT_FALSE(outcome.batchStarted);
}

TEST_F(BuildCommandTest, WithoutStartEveryFileIsWritten) {
    const auto outcome = build("#A\r\n1\r\n47 8\r\n", false);

    EXPECT_EQ(file("flatten.bat"), crlf({
                                       R"(scasm "A.sca" "A.bgl")",
                                       R"(copy flatten.txt "A-flatten.txt")",
                                   }));
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_TRUE(outcome.copied);
    EXPECT_FALSE(outcome.batchStarted);
}

// Blanks typed by hand before or after a number change nothing of what is built.
TEST_F(BuildCommandTest, BlanksAroundTheNumbersAreRead) {
    build("#K\r\n 412.5 \r\n  47.25 8.5\t\r\n\t51.5   -0.125 \r\n", false);
    EXPECT_TRUE(window.messages.empty()) << window.messages[0];
    EXPECT_EQ(file("K.sca"), test::workedExampleSource('.'));
}

// Two areas whose names give one source file refuse the build before anything is written.
TEST_F(BuildCommandTest, NamesGivingOneSourceFileRefuseTheBuild) {
    const struct {
        std::string areaFile;
        std::string description;
    } cases[] = {
        {"#parking\r\n1\r\n47 8\r\n\r\n#Apron\r\n47 8\r\n\r\n#Parking\r\n47 8\r\n",
         "File already exists: Parking.sca is also the source of the area at line 1 ('parking') "
         "(flatten.txt, line 8, area 'Parking')"},
        // Checked before the line that stops the build is reached.
        {"#A\r\n1\r\n47 8\r\n#a\r\n47 8x\r\n",
         "File already exists: a.sca is also the source of the area at line 1 ('A') "
         "(flatten.txt, line 4, area 'a')"},
    };
    for (const auto& c : cases) {
        reset();
        std::ofstream(folder.file("flatten.bat"), std::ios::binary) << "old\r\n";
        const auto outcome = build(c.areaFile);
        EXPECT_EQ(window.messages,
                  std::vector<std::string>{reportHead("cmdCreateBGL", 58) + c.description});
        EXPECT_EQ(test::namesIn(folder.path()), std::set<std::string>{"flatten.txt"});
        EXPECT_FALSE(outcome.copied);
        EXPECT_EQ(outcome.areasWritten, 0);
        EXPECT_TRUE(launcher.starts.empty());
    }
    // Names that give no file clash with nothing: an empty one is passed over, a device refused.
    reset();
    const auto outcome = build("#\r\n1\r\n47 8\r\n#\r\n#CON\r\n#con\r\n#B\r\n47 8\r\n", false);
    EXPECT_EQ(outcome.areasWritten, 1);
    EXPECT_EQ(outcome.areasFailed, 2);
    EXPECT_TRUE(exists("B.sca"));
}

// Sources and batch lines are named in UTF-8 on this system, whatever the name's encoding.
TEST_F(BuildCommandTest, NamesWrittenInTheAnsiCodePageGiveUtf8FileNames) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps the name's own bytes";
#else
    build("#M\xFCller\r\n1\r\n47 8\r\n", false);
    EXPECT_TRUE(window.messages.empty()) << window.messages[0];
    EXPECT_EQ(test::namesIn(folder.path()),
              (std::set<std::string>{"flatten.txt", "flatten.bat", "M\xC3\xBCller.sca"}));
    EXPECT_EQ(file("flatten.bat"), crlf({"scasm \"M\xC3\xBCller.sca\" \"M\xC3\xBCller.bgl\"",
                                         "copy flatten.txt \"M\xC3\xBCller-flatten.txt\""}));
    // The same name in both encodings gives one file, and so refuses the build.
    reset();
    std::filesystem::remove(folder.file("M\xC3\xBCller.sca"));
    build("#M\xFCller\r\n1\r\n47 8\r\n#m\xC3\xBCller\r\n47 8\r\n", false);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_NE(window.messages[0].find("Error Number: 58"), std::string::npos);
    EXPECT_FALSE(exists("M\xC3\xBCller.sca"));
#endif
}

TEST_F(BuildCommandTest, DecimalCommaIsReadAndWritten) {
    const NumberText comma(',');
    BuildCommand commaCommand({window, reporter, folder, comma, program}, launcher);
    std::ofstream(folder.file("flatten.txt"), std::ios::binary)
        << "#K\r\n412,5\r\n47,25 8,5\r\n51,5 -0,125\r\n";

    commaCommand.build(false);

    EXPECT_EQ(file("K.sca"), test::workedExampleSource(','));
    EXPECT_TRUE(window.messages.empty());
}

}  // namespace
}  // namespace tl
