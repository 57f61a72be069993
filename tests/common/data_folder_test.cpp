#include "common/data_folder.h"

#include <gtest/gtest.h>

#include "tests/support/fake_folder_access.h"

namespace tl {
namespace {

using Origin = DataFolder::Origin;

#ifdef _WIN32
// Windows keeps the files beside the program unless a folder is given.
constexpr bool programFolderAlways = true;
#else
constexpr bool programFolderAlways = false;
#endif

TEST(DataFolder, ChoosesTheGivenThenTheProgramsThenThePerUserFolder) {
    struct Case {
        const char* what;
        std::optional<std::filesystem::path> given;
        std::map<std::string, std::string> variables;
        std::filesystem::path program;
        bool programWritable;
        std::filesystem::path folder;
        Origin origin;
    };
    const Case cases[] = {
        {"a writable program folder",
         {},
         {{"HOME", "/home/ann"}},
         "/opt/tl",
         true,
         "/opt/tl",
         Origin::Program},
        {"--folder before everything",
         "/srv/site",
         {{"TERRALEVEL_FOLDER", "/srv/other"}},
         "/opt/tl",
         true,
         "/srv/site",
         Origin::Given},
        {"TERRALEVEL_FOLDER before the program's folder",
         {},
         {{"TERRALEVEL_FOLDER", "/srv/b"}},
         "/opt/tl",
         true,
         "/srv/b",
         Origin::Given},
        {"a read-only program folder",
         {},
         {{"HOME", "/home/ann"}},
         "/opt/tl",
         false,
         "/home/ann/.local/share/terralevel",
         Origin::PerUser},
        {"XDG_DATA_HOME before HOME",
         {},
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}},
         "/opt/tl",
         false,
         "/data/terralevel",
         Origin::PerUser},
        {"a relative XDG_DATA_HOME is ignored",
         {},
         {{"HOME", "/h"}, {"XDG_DATA_HOME", "data"}},
         "/opt/tl",
         false,
         "/h/.local/share/terralevel",
         Origin::PerUser},
        {"an empty TERRALEVEL_FOLDER is unset",
         {},
         {{"TERRALEVEL_FOLDER", ""}, {"HOME", "/h"}},
         "/opt/tl",
         false,
         "/h/.local/share/terralevel",
         Origin::PerUser},
        {"installed under /usr, even where root may write",
         {},
         {{"HOME", "/root"}},
         "/usr/bin",
         true,
         "/root/.local/share/terralevel",
         Origin::PerUser},
        {"/usr/local is installed too",
         {},
         {{"HOME", "/h"}},
         "/usr/local/bin",
         true,
         "/h/.local/share/terralevel",
         Origin::PerUser},
        {"a folder only named like /usr",
         {},
         {{"HOME", "/h"}},
         "/usrdata/bin",
         true,
         "/usrdata/bin",
         Origin::Program},
        {"no home at all: the program's folder",
         {},
         {},
         "/opt/tl",
         false,
         "/opt/tl",
         Origin::Program},
    };
    for (const Case& c : cases) {
        test::FakeFolderAccess access;
        access.variables = c.variables;
        if (c.programWritable) {
            access.writableFolders.insert(c.program);
        }
        const bool given = c.origin == Origin::Given;
        const DataFolder::Choice choice = DataFolder(access).choose(c.given, c.program);
        EXPECT_EQ(choice.folder, given                 ? std::filesystem::absolute(c.folder)
                                 : programFolderAlways ? c.program
                                                       : c.folder)
            << c.what;
        EXPECT_EQ(choice.origin, given || !programFolderAlways ? c.origin : Origin::Program)
            << c.what;
    }
}

TEST(DataFolder, RelativeFoldersAreTakenFromTheCurrentFolder) {
    test::FakeFolderAccess access;
    const DataFolder folders(access);
    EXPECT_EQ(folders.choose("site", "/opt/tl").folder, std::filesystem::current_path() / "site");
    access.variables["TERRALEVEL_FOLDER"] = "other";
    EXPECT_EQ(folders.choose({}, "/opt/tl").folder, std::filesystem::current_path() / "other");
}

}  // namespace
}  // namespace tl
