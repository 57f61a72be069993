#include "scasm/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/scasm/env_guard.h"
#include "tests/scasm/folder_files.h"
#include "tests/scasm/recording_launcher.h"
#include "tests/support/command_line_run.h"

namespace tl {
namespace {

using test::crlf;

// Two counter-clockwise triangles, which the checks before the build pass.
const std::string twoAreas =
    "#A\r\n1\r\n47.25 8.5\r\n47.25 8.6\r\n47.3 8.6\r\n#B\r\n2\r\n48 9\r\n48 9.1\r\n48.1 9\r\n";
const std::string twoAreasBatch = crlf({
    R"(scasm "A.sca" "A.bgl")",
    R"(scasm "B.sca" "B.bgl")",
    R"(copy flatten.txt "A-flatten.txt")",
});

class CommandLineTest : public ::testing::Test {
protected:
    using Run = test::CommandLineRun;

    Run run(const std::vector<std::string>& args) {
        return Run::of([&](std::ostream& out, std::ostream& err) {
            return runCommandLine(args, ProgramFolder(temp.path()), out, err, launcher);
        });
    }
    Run runWithRealLauncher(const std::vector<std::string>& args) {
        return Run::of([&](std::ostream& out, std::ostream& err) {
            return runCommandLine(args, ProgramFolder(temp.path()), out, err);
        });
    }

    test::EnvGuard locale{"LC_ALL", "C"};
    test::TempFolder temp;
    test::RecordingLauncher launcher;
};

TEST_F(CommandLineTest, ArgumentsWithoutOurOptionsOpenTheWindow) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"-platform", "offscreen"}, {"flatten.txt"}, {"-style", "--build"}};
    for (const auto& args : cases) {
        const Run result = run(args);
        EXPECT_FALSE(result.status.has_value()) << args.size();
        EXPECT_EQ(result.out + result.err, "");
    }
    EXPECT_TRUE(test::namesIn(temp.path()).empty());
}

TEST_F(CommandLineTest, HelpListsTheOptions) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--build", "--help"}}) {
        const Run result = run(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_NE(result.out.find("--build [FOLDER]"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("--no-start"), std::string::npos);
        EXPECT_NE(result.out.find("--strict"), std::string::npos);
        EXPECT_NE(result.out.find("--check [FOLDER]"), std::string::npos);
        EXPECT_NE(result.out.find("TERRALEVEL_BATCH_LAUNCHER"), std::string::npos);
        EXPECT_EQ(result.err, "");
    }
    EXPECT_TRUE(test::namesIn(temp.path()).empty());
}

TEST_F(CommandLineTest, VersionNamesTheRelease) {
    const Run result = run({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(std::regex_match(result.out, std::regex("terralevel [0-9]+\\.[0-9]+\n")))
        << result.out;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(test::namesIn(temp.path()).empty());
}

TEST_F(CommandLineTest, WrongCommandLinesAreRefusedWithStatusTwo) {
    test::writeBytes(temp / "flatten.txt", twoAreas);
    struct WrongCase {
        std::vector<std::string> args;
        std::string message;
    };
    const WrongCase cases[] = {
        {{"--bogus"}, "terralevel: unknown option '--bogus'\n"},
        {{"--no-start"}, "terralevel: --no-start goes with --build\n"},
        {{"--strict"}, "terralevel: --strict goes with --build\n"},
        {{"--no-start", "--bogus", "--build"}, "terralevel: unknown option '--bogus'\n"},
        {{"--build", "--bogus"}, "terralevel: unknown option '--bogus'\n"},
        {{"--build", temp.path().string(), "other"},
         "terralevel: more than one folder given: 'other'\n"},
        {{"--build", (temp.path() / "missing").string()},
         "terralevel: no such folder: '" + (temp.path() / "missing").string() + "'\n"},
        {{"--build", (temp / "flatten.txt").string()},
         "terralevel: no such folder: '" + (temp / "flatten.txt").string() + "'\n"},
    };
    for (const WrongCase& c : cases) {
        const Run result = run(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, c.message + "Try 'terralevel --help'.\n");
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(test::namesIn(temp.path()), std::set<std::string>{"flatten.txt"});
    EXPECT_TRUE(launcher.starts.empty());
}

TEST_F(CommandLineTest, BuildWritesEveryFileAndStartsTheBatchInTheFolder) {
    std::filesystem::create_directory((temp / "site"));
    test::writeBytes(temp / "site/flatten.txt", twoAreas);

    const Run result = run({"--build", (temp / "site").string()});

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out + result.err, "");
    EXPECT_EQ(test::bytesOf(temp / "site/flatten.bat"), twoAreasBatch);
    EXPECT_EQ(test::namesIn(temp / "site"),
              (std::set<std::string>{"flatten.txt", "flatten.bat", "A.sca", "B.sca"}));
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].batchFile, (temp / "site") / "flatten.bat");
    EXPECT_EQ(launcher.starts[0].workingFolder, (temp / "site"));
}

TEST_F(CommandLineTest, BuildDefaultsToTheProgramFolderAndResolvesRelativeFolders) {
    test::writeBytes(temp / "flatten.txt", twoAreas);
    EXPECT_EQ(run({"--no-start", "--build"}).status, 0);
    EXPECT_EQ(test::bytesOf(temp / "flatten.bat"), twoAreasBatch);

    std::filesystem::create_directory((temp / "sub"));
    test::writeBytes(temp / "sub/flatten.txt", twoAreas);
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    const Run result = run({"--build", "sub"});
    std::filesystem::current_path(before);

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(test::bytesOf(temp / "sub/flatten.bat"), twoAreasBatch);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].workingFolder, (temp / "sub"));
    EXPECT_TRUE(launcher.starts[0].batchFile.is_absolute());
}

TEST_F(CommandLineTest, BuildThatDoesNotCompleteEndsWithStatusOne) {
    struct FailCase {
        std::string areaFile;
        std::string err;
    };
    const FailCase cases[] = {
        {"", "No data to process!\n"},
        {"#\r\n1\r\n47 8\r\n47 8.1\r\n47.1 8\r\n", "No data to process!\n"},
        {"#A\r\n1\r\n47 8\r\n47 8.1\r\n47.1 8\r\n47.25 8.5 ; corner\r\n",
         "Error encountered in procedure cmdCreateBGL\n\nError Number: 13\n"},
        {"#A\r\n1\r\n47 8\r\n47 8.1\r\n47.1 8\r\n#a/b\r\n1\r\n48 9\r\n48 9.1\r\n48.1 9\r\n",
         "Error encountered in procedure ProcessArea\n\nError Number: 52\n"},
    };
    for (const FailCase& c : cases) {
        test::writeBytes(temp / "flatten.txt", c.areaFile);
        const Run result = run({"--build", "--no-start"});
        EXPECT_EQ(result.status, 1) << c.areaFile;
        // After the problems that the check before the build found.
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\r'), std::string::npos);
        EXPECT_EQ(result.err.back(), '\n');
    }
    // The usable area of the last file was still written, with its copy line.
    EXPECT_EQ(test::bytesOf(temp / "flatten.bat"), crlf({
                                                       R"(scasm "A.sca" "A.bgl")",
                                                       R"(copy flatten.txt "A-flatten.txt")",
                                                   }));
}

TEST_F(CommandLineTest, BuildTellsTheProblemsAndWithStrictBuildsNothing) {
    const std::string areaFile =
        "#A\r\n1\r\n47.3 8.6\r\n47.25 8.6\r\n47.25 8.5\r\n#B\r\n2\r\n48 9\r\n";
    const std::string problems =
        "flatten.txt:1: area 'A': clockwise: the vertices run clockwise; record them "
        "counter-clockwise, as the window asks\n"
        "flatten.txt:6: area 'B': too-few-vertices: the area has 1 vertex; an area needs at "
        "least 3\n";
    test::writeBytes(temp / "flatten.txt", areaFile);

    const Run strict = run({"--build", "--strict"});
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.err, problems);
    EXPECT_EQ(test::namesIn(temp.path()), std::set<std::string>{"flatten.txt"});
    EXPECT_TRUE(launcher.starts.empty());

    const Run built = run({"--build"});
    EXPECT_EQ(built.status, 0);
    EXPECT_EQ(built.err, problems);
    EXPECT_EQ(test::namesIn(temp.path()),
              (std::set<std::string>{"flatten.txt", "flatten.bat", "A.sca", "B.sca"}));
    EXPECT_EQ(launcher.starts.size(), 1u);

    // A clean file: --strict builds as --build does.
    test::writeBytes(temp / "flatten.txt", twoAreas);
    const Run clean = run({"--build", "--strict", "--no-start"});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.err, "");
    EXPECT_EQ(test::bytesOf(temp / "flatten.bat"), twoAreasBatch);
}

TEST_F(CommandLineTest, CheckPrintsOneLinePerProblemAndTellsByItsStatus) {
    struct Case {
        const char* what;
        std::string areaFile;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"clean", twoAreas, 0, "", ""},
        {"empty", "", 1, "flatten.txt: no-areas: the file holds no area; a build writes nothing\n",
         ""},
        {"problems", "\xEF\xBB\xBF#Apron\r\n99999999999\r\n47 8\r\n47\t8.1\r\n47 8.1\r\n", 1,
         "flatten.txt:1: area 'Apron': repeated-vertex: vertex 3 (line 5) repeats vertex 2\n"
         "flatten.txt:1: area 'Apron': zero-area: the vertices lie on one line and enclose no "
         "ground\n"
         "flatten.txt:1: area 'Apron': elevation-out-of-range: elevation \"99999999999\" is "
         "outside -1000 to 10000 metres\n",
         ""},
        {"a line that stops the read", "#A\r\n1\r\n47 8\r\n#B\r\n2\r\n47 8x\r\n#C\r\n", 3,
         "flatten.txt:1: area 'A': too-few-vertices: the area has 1 vertex; an area needs at "
         "least 3\n",
         "terralevel: Type mismatch (flatten.txt, line 6: \"47 8x\", expected latitude "
         "longitude)\n"},
        {"names", "#parking\r\n1\r\n47.25 8.5\r\n47.25 8.6\r\n47.3 8.6\r\n#\r\n#Parking\r\n#a?b", 1,
         "flatten.txt:6: area '': empty-name: the area has no name; a build passes over it and "
         "writes nothing of it\n"
         "flatten.txt:6: area '': too-few-vertices: the area has 0 vertices; an area needs at "
         "least 3\n"
         "flatten.txt:7: area 'Parking': duplicate-name: the area at line 1 ('parking') gives the "
         "same source file, Parking.sca (names that differ only in case give one file)\n"
         "flatten.txt:7: area 'Parking': too-few-vertices: the area has 0 vertices; an area needs "
         "at least 3\n"
         "flatten.txt:8: area 'a?b': bad-name: area name \"a?b\" holds the character ?, which "
         "file names may not hold; a build refuses the area\n"
         "flatten.txt:8: area 'a?b': too-few-vertices: the area has 0 vertices; an area needs at "
         "least 3\n",
         ""},
        {"an elevation line that no area uses",
         "#A\r\nx\r\n1\r\n47.25 8.5\r\n47.25 8.6\r\n47.3 8.6\r\n", 3, "",
         "terralevel: Type mismatch (flatten.txt, line 2: \"x\", expected an elevation in "
         "metres)\n"},
    };
    for (const Case& c : cases) {
        test::writeBytes(temp / "flatten.txt", c.areaFile);
        const Run result = run({"--check"});
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.out, c.out) << c.what;
        EXPECT_EQ(result.err, c.err) << c.what;
    }
    EXPECT_EQ(test::namesIn(temp.path()), std::set<std::string>{"flatten.txt"});

    std::filesystem::create_directory(temp / "empty");
    const Run missing = run({"--check", (temp / "empty").string()});
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "terralevel: File not found (flatten.txt)\n");

    EXPECT_EQ(run({"--check", "--strict"}).status, 2);
    EXPECT_EQ(run({"--check", "a", "b"}).status, 2);
    EXPECT_EQ(run({"--check", (temp / "none").string()}).status, 2);
}

// Whatever --check passes, --build --no-start builds; what it would refuse, --check reports.
TEST_F(CommandLineTest, ACleanCheckMeansTheBuildSucceeds) {
    const std::string triangle = "47.25 8.5\r\n47.25 8.6\r\n47.3 8.6\r\n";
    struct Case {
        const char* what;
        std::string areaFile;
        int check;
        int build;
    };
    const Case cases[] = {
        {"clean", twoAreas, 0, 0},
        {"blanks around the numbers", "#A\r\n 1\t\r\n" + triangle + "  47.3  8.5 \r\n", 0, 0},
        {"no areas", "\r\n\r\n", 1, 1},
        {"a name in another case", "#Apron\r\n1\r\n" + triangle + "#APRON\r\n" + triangle, 1, 1},
        {"a name that is no file name", "#LPT1\r\n1\r\n" + triangle, 1, 1},
        {"only an empty name", "#\r\n1\r\n" + triangle, 1, 1},
        {"an elevation out of range", "#A\r\n1e39\r\n" + triangle, 1, 1},
        {"an unread elevation before the first area", "x\r\n#A\r\n1\r\n" + triangle, 3, 1},
        {"an elevation replaced in its area", "#A\r\n1e39\r\n1\r\n" + triangle, 3, 1},
        {"a vertex line that is no vertex", "#A\r\n1\r\n" + triangle + "47.3 8.5 x\r\n", 3, 1},
#ifndef _WIN32
        {"one name in the ANSI code page and in UTF-8",
         "#M\xFCller\r\n1\r\n" + triangle + "#M\xC3\xBCller\r\n" + triangle, 1, 1},
#endif
    };
    for (const Case& c : cases) {
        test::writeBytes(temp / "flatten.txt", c.areaFile);
        std::filesystem::remove(temp / "flatten.bat");
        const Run check = run({"--check"});
        const Run build = run({"--build", "--no-start"});
        EXPECT_EQ(check.status, c.check) << c.what << "\n" << check.out << check.err;
        EXPECT_EQ(build.status, c.build) << c.what << "\n" << build.err;
        EXPECT_EQ(test::bytesOf(temp / "flatten.txt"), c.areaFile) << c.what;
    }
}

TEST_F(CommandLineTest, BuildReadsNumbersInTheRegionalDecimalMark) {
    const auto locales = (temp / "locales");
    const std::string compile =
        "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    std::filesystem::create_directory(locales);
    if (std::system(compile.c_str()) != 0) {
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    }
    const test::EnvGuard path{"LOCPATH", locales.string()};
    const test::EnvGuard german{"LC_ALL", "de_DE.UTF-8"};
    test::writeBytes(temp / "flatten.txt", "#K\r\n412,5\r\n47,25 8,5\r\n");

    const Run result = run({"--build", "--no-start"});

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(test::bytesOf(temp / "K.sca").find("\r\n    47,25      8,5          ;1\r\n"),
              std::string::npos)
        << test::bytesOf(temp / "K.sca");
}

// The real launcher: a user's command started detached in the build's folder.
TEST_F(CommandLineTest, BuildStartsTheBatchThroughTheConfiguredLauncher) {
    test::writeBytes(temp / "run-batch",
                     "#!/bin/sh\n{ pwd; cat \"$1\"; } > ran.tmp && mv ran.tmp ran.txt\n");
    ::chmod((temp / "run-batch").c_str(), 0755);
    const test::EnvGuard variable{"TERRALEVEL_BATCH_LAUNCHER", (temp / "run-batch").string()};
    test::writeBytes(temp / "flatten.txt", twoAreas);

    const Run result = runWithRealLauncher({"--build"});

    EXPECT_EQ(result.status, 0) << result.err;
    for (int wait = 0; wait < 200 && !std::filesystem::exists(temp / std::string("ran.txt"));
         ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(test::bytesOf(temp / "ran.txt"), temp.path().string() + "\n" + twoAreasBatch);
}

TEST_F(CommandLineTest, WithoutAnythingToRunBatchesTheFilesAreWrittenAndTheUserTold) {
    const test::EnvGuard variable{"TERRALEVEL_BATCH_LAUNCHER", std::nullopt};
    const test::EnvGuard path{"PATH", temp.path().string()};
    test::writeBytes(temp / "flatten.txt", twoAreas);

    const Run result = runWithRealLauncher({"--build"});

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(
        result.err.rfind("Error encountered in procedure cmdCreateBGL\n\nError Number: 53\n", 0),
        0u)
        << result.err;
    EXPECT_NE(result.err.find("set TERRALEVEL_BATCH_LAUNCHER"), std::string::npos);
    EXPECT_NE(result.err.find("install wine"), std::string::npos);
    EXPECT_EQ(test::bytesOf(temp / "flatten.bat"), twoAreasBatch);
}

}  // namespace
}  // namespace tl
