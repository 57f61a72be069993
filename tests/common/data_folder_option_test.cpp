#include "common/data_folder_option.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/fake_folder_access.h"
#include "tests/support/temp_folder.h"

namespace tl {
namespace {

class DataFolderOptionTest : public testing::Test {
protected:
    DataFolderOptionTest() {
        std::filesystem::create_directories(program());
        access.variables["HOME"] = (temp / "home").string();
    }

    std::filesystem::path program() const { return temp / "opt/bin"; }
    std::filesystem::path perUser() const { return temp / "home/.local/share/terralevel"; }

    DataFolderOption::Outcome take(std::vector<std::string>& args) {
        return DataFolderOption::take(args, program(), access, "terralevel", err);
    }

    test::TempFolder temp;
    test::FakeFolderAccess access;
    std::ostringstream err;
};

TEST_F(DataFolderOptionTest, TheOptionIsTakenOutAndItsFolderMade) {
    const std::string site = (temp / "site").string();
    for (const auto& option :
         std::vector<std::vector<std::string>>{{"--folder", site}, {"--folder=" + site}}) {
        std::vector<std::string> args = {"--build"};
        args.insert(args.end(), option.begin(), option.end());
        args.push_back("--no-start");
        const auto outcome = take(args);
        EXPECT_EQ(outcome.folder, temp / "site");
        EXPECT_FALSE(outcome.status.has_value());
        EXPECT_EQ(args, (std::vector<std::string>{"--build", "--no-start"}));
        EXPECT_TRUE(std::filesystem::exists(temp / "site/Tilebound.dat"));
        std::filesystem::remove_all(temp / "site");
    }
    EXPECT_EQ(err.str(), "");
}

TEST_F(DataFolderOptionTest, AWritableProgramFolderIsUsedAsItIs) {
    access.writableFolders.insert(program());
    std::vector<std::string> args = {"-platform", "offscreen"};
    const auto outcome = take(args);
    EXPECT_EQ(outcome.folder, program());
    EXPECT_FALSE(outcome.made);
    EXPECT_EQ(args.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_empty(program()));
    EXPECT_FALSE(std::filesystem::exists(temp / "home"));
}

TEST_F(DataFolderOptionTest, TheFirstStartMakesThePerUserFolderOnlyOnce) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps the files beside the program";
#endif
    std::vector<std::string> none;
    const auto first = take(none);
    EXPECT_EQ(first.folder, perUser());
    EXPECT_TRUE(first.made);
    EXPECT_TRUE(std::filesystem::exists(perUser() / "Tilebound.dat"));
    EXPECT_FALSE(take(none).made);
}

TEST_F(DataFolderOptionTest, TextOnlyOptionsLeaveTheDiskAlone) {
    for (const char* option : {"--help", "-h", "--version"}) {
        std::vector<std::string> args = {"--folder", (temp / "site").string(), option};
        const auto outcome = take(args);
        EXPECT_EQ(outcome.folder, temp / "site") << option;
        EXPECT_FALSE(outcome.made) << option;
        EXPECT_EQ(args, std::vector<std::string>{option});
    }
    EXPECT_FALSE(std::filesystem::exists(temp / "site"));
}

TEST_F(DataFolderOptionTest, WrongOrUnusableFoldersEndTheProgram) {
    test::writeBytes(temp / "file", "not a folder");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--folder"}, 2, "terralevel: --folder needs a folder\nTry 'terralevel --help'.\n"},
        {{"--folder="}, 2, "terralevel: --folder needs a folder\nTry 'terralevel --help'.\n"},
        {{"--folder", "--", "x"},
         2,
         "terralevel: --folder needs a folder\nTry 'terralevel --help'.\n"},
        {{"--folder", (temp / "file").string()},
         1,
         "terralevel: cannot use the folder " + (temp / "file").string() +
             ": Path/File access error: " + (temp / "file").string() + "\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        err.str("");
        EXPECT_EQ(take(args).status, c.status) << c.message;
        EXPECT_EQ(err.str(), c.message);
    }
}

TEST_F(DataFolderOptionTest, NamesAfterTheEndOfOptionsStayNames) {
    std::vector<std::string> args = {"--", "--folder", "x.bgl"};
    access.writableFolders.insert(program());
    EXPECT_EQ(take(args).folder, program());
    EXPECT_EQ(args.size(), 3u);
}

}  // namespace
}  // namespace tl
