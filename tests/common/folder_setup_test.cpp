#include "common/folder_setup.h"

#include <gtest/gtest.h>

#include "common/default_settings.h"
#include "common/failure.h"
#include "common/text_file.h"
#include "tests/support/temp_folder.h"

namespace tl {
namespace {

// An installed layout: the program in usr/bin, its defaults in usr/share/terralevel.
class FolderSetupTest : public testing::Test {
protected:
    FolderSetupTest() {
        std::filesystem::create_directories(bin());
        std::filesystem::create_directories(share());
        test::writeBytes(share() / "flatten.ini", "# shipped\r\n");
        test::writeBytes(share() / "h_move.cur", pointer);
    }

    std::filesystem::path bin() const { return temp / "usr/bin"; }
    std::filesystem::path share() const { return temp / "usr/share/terralevel"; }
    std::filesystem::path data() const { return temp / "home/.local/share/terralevel"; }

    const std::string settings{defaultSettingsText()};
    const std::string pointer = std::string("\0\0\2\0", 4) + "pointer";
    test::TempFolder temp;
};

TEST_F(FolderSetupTest, AMissingFolderIsMadeWithTheDefaultsOnce) {
    const FolderSetup setup(bin());
    EXPECT_TRUE(setup.prepare(data()));
    EXPECT_EQ(test::bytesOf(data() / "flatten.ini"), settings);
    EXPECT_EQ(test::bytesOf(data() / "Tilebound.dat"), "");
    EXPECT_EQ(test::bytesOf(data() / "h_move.cur"), pointer);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data()), {}), 3);

    // The user's own files are kept from then on.
    test::writeBytes(data() / "flatten.ini", "lod=8\r\n");
    test::writeBytes(data() / "Tilebound.dat", "x.bgl\r\n");
    EXPECT_FALSE(setup.prepare(data()));
    EXPECT_EQ(test::bytesOf(data() / "flatten.ini"), "lod=8\r\n");
    EXPECT_EQ(test::bytesOf(data() / "Tilebound.dat"), "x.bgl\r\n");
}

TEST_F(FolderSetupTest, AnExistingFolderGetsOnlyTheMissingPointer) {
    std::filesystem::create_directories(data());
    EXPECT_FALSE(FolderSetup(bin()).prepare(data()));
    EXPECT_EQ(test::bytesOf(data() / "h_move.cur"), pointer);
    EXPECT_FALSE(std::filesystem::exists(data() / "flatten.ini"));
    EXPECT_FALSE(std::filesystem::exists(data() / "Tilebound.dat"));
}

TEST_F(FolderSetupTest, DefaultsBesideTheProgramServeWhenNothingIsInShare) {
    std::filesystem::remove_all(share());
    test::writeBytes(bin() / "h_move.cur", pointer);
    EXPECT_TRUE(FolderSetup(bin()).prepare(data()));
    EXPECT_EQ(test::bytesOf(data() / "h_move.cur"), pointer);
    // The settings are built in: they need no shipped file.
    EXPECT_EQ(test::bytesOf(data() / "flatten.ini"), settings);
    EXPECT_TRUE(std::filesystem::exists(data() / "Tilebound.dat"));
}

// The built-in default is the shipped file's bytes.
TEST_F(FolderSetupTest, TheBuiltInSettingsAreTheShippedDefault) {
#ifdef _WIN32
    GTEST_SKIP() << "the source tree's path is a Linux path";
#else
    EXPECT_EQ(settings, TextFile::readAll(TL_DEFAULT_SETTINGS_FILE));
    EXPECT_NE(settings.find("lod=13"), std::string::npos);
#endif
}

// A folder holding any of the program's files is no first start.
TEST_F(FolderSetupTest, AFirstStartIsAFolderWithoutAnyOfTheProgramsFiles) {
    std::filesystem::create_directories(data());
    test::writeBytes(data() / "notes.txt", "mine");
    EXPECT_TRUE(FolderSetup::holdsNone(data()));
    for (const char* name : {"flatten.ini", "Tilebound.dat", "flatten.txt", "bgl-asm.txt"}) {
        SCOPED_TRACE(name);
        test::writeBytes(data() / name, "");
        EXPECT_FALSE(FolderSetup::holdsNone(data()));
        std::filesystem::remove(data() / name);
    }
    FolderSetup::writeDefaults(data());
    EXPECT_EQ(test::bytesOf(data() / "flatten.ini"), settings);
    EXPECT_EQ(test::bytesOf(data() / "Tilebound.dat"), "");
    // Nothing is left beside them: each was written aside and renamed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data()), {}), 3);
}

TEST_F(FolderSetupTest, AFolderThatCannotBeMadeIsNamed) {
    test::writeBytes(temp / "home", "a file where the folder should be");
    try {
        FolderSetup(bin()).prepare(data());
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 75);
        EXPECT_NE(f.description().find(data().string()), std::string::npos) << f.description();
    }
}

}  // namespace
}  // namespace tl
