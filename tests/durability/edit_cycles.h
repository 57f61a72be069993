#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "editing/area_model.h"
#include "tests/durability/edit_plan.h"

namespace tl::durability {

// Edit-then-SIGKILL, cycle after cycle, on one area file: each cycle starts the edit drill on the
// file, lets it report at least one returned edit, kills it with SIGKILL the moment a report
// arrives or after a random wait, and judges the file: it must be whole, either the version after
// the last reported edit or the one after the edit that was in flight, byte for byte.
class EditCycles {
public:
    struct Outcome {
        bool sound = false;
        std::string evidence;
    };

    // `drill` is the edit-drill executable; the file goes in `folder`, which must exist.
    EditCycles(std::filesystem::path drill, std::filesystem::path folder, std::uint32_t seed);

    Outcome runCycle();

    std::filesystem::path areaFile() const { return folder_ / "flatten.txt"; }
    // Edits the file holds now.
    std::int64_t edits() const { return edits_; }
    // Cycles that left the version of the last report: the kill came before the next edit's
    // rename (inside its write, its sync, or between two edits).
    int killsBeforeARename() const { return killsBeforeRename_; }

private:
    Outcome judge(const std::string& output);

    std::filesystem::path drill_;
    std::filesystem::path folder_;
    std::uint32_t seed_;
    EditPlan plan_;
    NumberText numbers_;
    std::mt19937 random_;
    AreaModel model_;  // the areas after `edits_` edits
    std::int64_t edits_ = 0;
    int killsBeforeRename_ = 0;
};

}  // namespace tl::durability
