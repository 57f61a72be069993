#include "tests/durability/edit_cycles.h"

#include <sstream>

#include "common/text_file.h"
#include "tests/durability/drill_child.h"
#include "tests/support/test_files.h"

namespace tl::durability {

EditCycles::EditCycles(std::filesystem::path drill, std::filesystem::path folder,
                       std::uint32_t seed)
    : drill_(std::move(drill)),
      folder_(std::move(folder)),
      seed_(seed),
      plan_(seed),
      random_(seed) {
    const std::string start = EditPlan::startFile();
    TextFile::writeText(areaFile(), start);
    model_ = AreaModel::parse(start, numbers_);
}

EditCycles::Outcome EditCycles::runCycle() {
    const DrillChild::KillMoment moment = DrillChild::KillMoment::random(random_);
    std::string output;
    try {
        output = DrillChild::runKilled({drill_.string(), "edit", folder_.string(),
                                        std::to_string(seed_), std::to_string(edits_)},
                                       moment);
    } catch (const std::exception& error) {
        return {false, error.what()};
    }
    Outcome outcome = judge(output);
    if (!outcome.sound) {
        outcome.evidence = moment.describe() + ", " + outcome.evidence;
    }
    return outcome;
}

EditCycles::Outcome EditCycles::judge(const std::string& output) {
    std::istringstream lines(output);
    std::int64_t last = edits_;
    for (std::int64_t reported = 0; lines >> reported;) {
        if (reported != last + 1) {
            return {false, "the drill reported edit " + std::to_string(reported) + " where edit " +
                               std::to_string(last + 1) + " was due"};
        }
        last = reported;
    }
    if (last == edits_) {
        return {false, "the drill was killed by someone else before its first report"};
    }
    // The versions after the last reported edit and after the one in flight.
    AreaModel reportedModel = model_;
    for (std::int64_t n = edits_ + 1; n <= last; ++n) {
        plan_.edit(reportedModel, n).apply(reportedModel);
    }
    AreaModel inFlight = reportedModel;
    plan_.edit(inFlight, last + 1).apply(inFlight);
    const std::string file = test::bytesOf(areaFile());
    if (file == reportedModel.text(numbers_)) {
        model_ = std::move(reportedModel);
        edits_ = last;
        ++killsBeforeRename_;
        return {true, {}};
    }
    if (file == inFlight.text(numbers_)) {
        model_ = std::move(inFlight);
        edits_ = last + 1;
        return {true, {}};
    }
    return {false, "after edit " + std::to_string(last) + " the file (" +
                       std::to_string(file.size()) +
                       " bytes) is neither that version nor the next"};
}

}  // namespace tl::durability
