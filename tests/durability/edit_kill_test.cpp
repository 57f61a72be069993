#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "tests/durability/edit_cycles.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace tl::durability {
namespace {

TEST(EditKill, EveryKillLeavesOneOfTheVersionsTheEditsMadeWhole) {
    const std::uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    test::TempFolder folder;
    EditCycles cycles(EDIT_DRILL_EXE, folder.path(), seed);
    for (int cycle = 1; cycle <= 20; ++cycle) {
        const EditCycles::Outcome outcome = cycles.runCycle();
        ASSERT_TRUE(outcome.sound) << "cycle " << cycle << ": " << outcome.evidence;
    }
    EXPECT_GE(cycles.edits(), 20);
}

TEST(EditKill, AFileThatIsNoneOfTheVersionsFailsTheCycle) {
    test::TempFolder folder;
    EditCycles cycles(EDIT_DRILL_EXE, folder.path(), 7);
    ASSERT_TRUE(cycles.runCycle().sound);
    // A file cut short, as a rewrite in place would leave it.
    const std::filesystem::path file = cycles.areaFile();
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    const EditCycles::Outcome next = cycles.runCycle();
    EXPECT_FALSE(next.sound);
}

}  // namespace
}  // namespace tl::durability
