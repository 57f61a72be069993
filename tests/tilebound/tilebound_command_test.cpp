#include "tilebound/tilebound_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"
#include "tests/tilebound/bgl_fixtures.h"
#include "tilebound/tilebound.h"

namespace tl {
namespace {

using test::bytesOf;
using test::writeBytes;

// Tilebound's command line in process, with its data folder and a current folder of its own; on
// Windows too, where the program's own test cannot run.
class TileboundCommandTest : public testing::Test {
protected:
    TileboundCommandTest() {
        std::filesystem::create_directories(data());
        std::filesystem::create_directories(current() / "site");
    }

    std::filesystem::path data() const { return temp / "data"; }
    std::filesystem::path current() const { return temp / "current"; }
    std::string list() const { return bytesOf(data() / "Tilebound.dat"); }

    // `text` is the command line taken whole; by default the arguments joined.
    int run(const std::vector<std::string>& args, std::optional<std::string> text = {}) {
        out.str("");
        err.str("");
        std::string whole;
        for (const std::string& arg : args) {
            whole += (whole.empty() ? "" : " ") + arg;
        }
        return TileboundCommand::run(args, text.value_or(whole), data(), current(), NumberText('.'),
                                     out, err);
    }

    const std::string trees = std::string(test::trees0Record) + "\r\n";
    // The record of trees_0.bgl under another name of at most eleven characters.
    std::string recordOf(const std::string& name) const {
        return name + std::string(11 - name.size(), ' ') + trees.substr(11);
    }

    test::TempFolder temp;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(TileboundCommandTest, NamesAreFoundInTheDataFolderThenAsPaths) {
    writeBytes(data() / "trees_0.bgl", test::trees0Bgl);
    writeBytes(current() / "trees_0.bgl", test::lkprBgl);  // plays no part: the data folder's wins
    writeBytes(current() / "site/b.bgl", test::trees0Bgl);
    writeBytes(temp / "c.bgl", test::trees0Bgl);
    EXPECT_EQ(run({"trees_0.bgl"}), 0);
    EXPECT_EQ(run({(std::filesystem::path("site") / "b.bgl").string()}), 0);
    EXPECT_EQ(run({(temp / "c.bgl").string()}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(list(), trees + recordOf("b.bgl") + recordOf("c.bgl"));
}

TEST_F(TileboundCommandTest, ArgumentsAreOneNameWhenSuchAFileExistsElseEachAFile) {
    writeBytes(data() / "my area.bgl", test::trees0Bgl);
    writeBytes(data() / "a.bgl", test::trees0Bgl);
    writeBytes(current() / "b.bgl", test::trees0Bgl);
    EXPECT_EQ(run({"my", "area.bgl"}), 0);
    EXPECT_EQ(list().substr(0, 20), "my area.bgl        7");

    EXPECT_EQ(run({"a.bgl", "missing.bgl", "b.bgl"}), 1);
    EXPECT_NE(
        err.str().find(Tilebound::fileIn(data(), "missing.bgl").string() + ": File not found"),
        std::string::npos)
        << err.str();
    EXPECT_EQ(list().substr(trees.size()), recordOf("a.bgl") + recordOf("b.bgl"));
}

TEST_F(TileboundCommandTest, TheWholeTextStaysTheNameOfASingleArgument) {
    // As Windows passes it: quotes stay, and no file of that name exists.
    writeBytes(data() / "quoted name.bgl", test::trees0Bgl);
    EXPECT_EQ(run({"quoted name.bgl"}, "\"quoted name.bgl\""), 1);
    EXPECT_NE(err.str().find("\"quoted name.bgl\": File not found"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(data() / "Tilebound.dat"));
}

TEST_F(TileboundCommandTest, OptionsAndTheirStatuses) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    writeBytes(data() / "--odd.bgl", test::trees0Bgl);
    const Case cases[] = {
        {{"--version"}, 0, "tilebound ", ""},
        {{"--help"}, 0, "Usage: tilebound", ""},
        {{"-h"}, 0, "Usage: tilebound", ""},
        {{"--bogus"}, 2, "", "tilebound: unknown option '--bogus'\nTry 'tilebound --help'.\n"},
        {{}, 2, "", "tilebound: no scenery file named"},
        {{"--"}, 2, "", "tilebound: no scenery file named"},
        {{"--", "--odd.bgl"}, 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << c.out << c.err;
        EXPECT_EQ(out.str().substr(0, c.out.size()), c.out);
        EXPECT_EQ(err.str().substr(0, c.err.size()), c.err);
        EXPECT_EQ(c.out.empty(), out.str().empty());
        EXPECT_EQ(c.err.empty(), err.str().empty()) << err.str();
    }
    EXPECT_EQ(list(), recordOf("--odd.bgl"));
}

}  // namespace
}  // namespace tl
