#include "common/file_backup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/failure.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace tl {
namespace {

using test::bytesOf;
using test::failureNumber;

std::tm at(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileBackup, MovesTheFileIntoBackupsUnderItsTimeAndNeverOverwrites) {
    test::TempFolder folder;
    const std::tm time = at(2026, 3, 7, 9, 5, 2);
    for (const std::string text : {"#A\r\n1\r\n", "#B\r\n2\r\n", "#C\r\n3\r\n"}) {
        folder.write("flatten.txt", text);
        const auto copy = FileBackup::keep(folder / "flatten.txt", time);
        ASSERT_TRUE(copy);
        EXPECT_EQ(bytesOf(*copy), text);
        EXPECT_FALSE(folder.exists("flatten.txt"));
    }
    folder.write("bgl-asm.txt", "#A\r\n");
    FileBackup::keep(folder / "bgl-asm.txt", at(2027, 12, 31, 23, 59, 59));
    EXPECT_EQ(
        namesIn(folder / "backups"),
        (std::vector<std::string>{"bgl-asm-20271231-235959.txt", "flatten-20260307-090502-2.txt",
                                  "flatten-20260307-090502-3.txt", "flatten-20260307-090502.txt"}));
    EXPECT_EQ(folder.read("backups/flatten-20260307-090502.txt"), "#A\r\n1\r\n");
    EXPECT_EQ(folder.read("backups/flatten-20260307-090502-3.txt"), "#C\r\n3\r\n");
}

TEST(FileBackup, ACopyLeavesTheFileAndTakesTheNextFreeName) {
    test::TempFolder folder;
    const std::tm time = at(2026, 3, 7, 9, 5, 2);
    folder.write("flatten.txt", "#A\r\n1\r\n");
    ASSERT_TRUE(FileBackup::keep(folder / "flatten.txt", time));
    folder.write("flatten.txt", "#B\r\n2\r\n");
    const auto copy = FileBackup::copy(folder / "flatten.txt", time);
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, folder / "backups" / "flatten-20260307-090502-2.txt");
    EXPECT_EQ(bytesOf(*copy), "#B\r\n2\r\n");
    EXPECT_EQ(folder.read("flatten.txt"), "#B\r\n2\r\n");
    EXPECT_EQ(folder.read("backups/flatten-20260307-090502.txt"), "#A\r\n1\r\n");
}

TEST(FileBackup, NoFileNoCopyAndNoFolder) {
    test::TempFolder folder;
    EXPECT_FALSE(FileBackup::keep(folder / "flatten.txt", at(2026, 1, 1, 0, 0, 0)));
    EXPECT_FALSE(FileBackup::copy(folder / "flatten.txt", at(2026, 1, 1, 0, 0, 0)));
    EXPECT_FALSE(folder.exists("backups"));
}

// Whatever stops the copy, the file stays whole where it was and no copy is left.
TEST(FileBackup, AFailedCopyLeavesTheFileInPlace) {
    const std::string text = "#Apron\r\n412.5\r\n47.1 8.2\r\n";
    {
        SCOPED_TRACE("backups is a file, not a folder");
        test::TempFolder folder;
        folder.write("flatten.txt", text);
        folder.write("backups", "");
        try {
            FileBackup::keep(folder / "flatten.txt", at(2026, 1, 1, 0, 0, 0));
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), 75);
            EXPECT_EQ(failure.description(), "Path/File access error (backups: not a folder)");
        }
        EXPECT_EQ(folder.read("flatten.txt"), text);
    }
    {
        SCOPED_TRACE("the disk is full");
        test::TempFolder folder;
        folder.write("flatten.txt", text);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto previous = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = text.size() - 3;
        setrlimit(RLIMIT_FSIZE, &limit);
        const int number = failureNumber(
            [&] { FileBackup::keep(folder / "flatten.txt", at(2026, 1, 1, 0, 0, 0)); });
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previous);
        EXPECT_EQ(number, 61);
        EXPECT_EQ(folder.read("flatten.txt"), text);
        EXPECT_EQ(namesIn(folder / "backups"), std::vector<std::string>{});
    }
    if (geteuid() != 0) {
        SCOPED_TRACE("backups cannot be written");
        test::TempFolder folder;
        folder.write("flatten.txt", text);
        std::filesystem::create_directory(folder / "backups");
        std::filesystem::permissions(folder / "backups", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
        EXPECT_EQ(failureNumber(
                      [&] { FileBackup::keep(folder / "flatten.txt", at(2026, 1, 1, 0, 0, 0)); }),
                  75);
        std::filesystem::permissions(folder / "backups", std::filesystem::perms::owner_all);
        EXPECT_EQ(folder.read("flatten.txt"), text);
        EXPECT_EQ(namesIn(folder / "backups"), std::vector<std::string>{});
    }
}

// A process killed at any moment of the move: the text is whole in flatten.txt or in a copy.
TEST(FileBackup, AKillAtAnyPointLosesNothing) {
    std::string text;
    while (text.size() < 1024 * 1024) {
        text += "47.4581234567891 8.5491234567891\r\n";
    }
    int moved = 0;
    int stayed = 0;
    // Until the kills have fallen both before and after the move; on a loaded machine the move
    // takes longer, so the later delays grow until one lets it finish.
    for (int trial = 0; moved == 0 || stayed == 0; ++trial) {
        ASSERT_LT(trial, 60) << "no kill fell after the move; moved " << moved << ", stayed "
                             << stayed;
        test::TempFolder folder;
        folder.write("flatten.txt", text);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileBackup::keep(folder / "flatten.txt", at(2026, 1, 1, 0, 0, 0));
            _exit(0);
        }
        // From at once to well after the end, closer together at the start.
        std::this_thread::sleep_for(trial < 40 ? std::chrono::microseconds(trial * trial * 40)
                                               : std::chrono::milliseconds(64 << (trial - 40) / 2));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const bool inPlace = folder.exists("flatten.txt") && folder.read("flatten.txt") == text;
        const bool kept = folder.exists("backups/flatten-20260101-000000.txt") &&
                          folder.read("backups/flatten-20260101-000000.txt") == text;
        EXPECT_TRUE(inPlace || kept) << "trial " << trial;
        if (folder.exists("flatten.txt")) {
            EXPECT_EQ(folder.read("flatten.txt"), text) << "trial " << trial;
        }
        moved += kept && !folder.exists("flatten.txt") ? 1 : 0;
        stayed += inPlace ? 1 : 0;
    }
}

}  // namespace
}  // namespace tl
