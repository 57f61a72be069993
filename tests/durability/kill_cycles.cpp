#include "tests/durability/kill_cycles.h"

#include <stdexcept>
#include <vector>

#include "areas/file_names.h"
#include "tests/durability/drill_child.h"
#include "tests/durability/drill_report.h"

namespace tl::durability {

KillCycles::KillCycles(std::filesystem::path drill, std::filesystem::path folder,
                       const DrillPlan& plan, std::uint32_t seed)
    : drill_(std::move(drill)),
      base_(std::move(folder)),
      plan_(plan),
      verifier_(plan),
      random_(seed) {}

std::filesystem::path KillCycles::areaFile() const {
    return base_ / ("round-" + std::to_string(round_)) / files::areaFile;
}

KillCycles::Outcome KillCycles::runCycle() {
    if (round_ == 0 || vertices_ > plan_.capacity() / 2) {
        ++round_;
        vertices_ = 0;
        std::filesystem::create_directories(areaFile().parent_path());
    }
    const DrillChild::KillMoment moment = DrillChild::KillMoment::random(random_);
    std::string output;
    try {
        output =
            DrillChild::runKilled({drill_.string(), "capture", areaFile().parent_path().string(),
                                   std::to_string(plan_.areaSize())},
                                  moment);
    } catch (const std::exception& error) {
        return {false, error.what()};
    }
    Outcome outcome = judge(output);
    if (!outcome.sound) {
        outcome.evidence = moment.describe() + ", " + outcome.evidence;
    }
    killsOnReport_ += outcome.sound && moment.onReport ? 1 : 0;
    return outcome;
}

KillCycles::Outcome KillCycles::judge(const std::string& output) {
    std::vector<DrillReport> reports;
    try {
        reports = DrillReport::all(output);
    } catch (const std::runtime_error& error) {
        return {false, error.what()};
    }
    if (reports.empty()) {
        return {false, "the drill was killed by someone else before its first report"};
    }
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const std::int64_t due = vertices_ + 1 + static_cast<std::int64_t>(i);
        if (reports[i].vertex != due) {
            return {false, "the drill reported vertex " + std::to_string(reports[i].vertex) +
                               " where vertex " + std::to_string(due) + " was due"};
        }
    }
    const DrillReport& last = reports.back();
    const DrillVerifier::Verdict verdict = verifier_.verify(areaFile(), last);
    if (!verdict.sound) {
        return {false, "last report vertex " + std::to_string(last.vertex) + " at " +
                           std::to_string(last.fileSize) + " bytes: " + verdict.evidence};
    }
    vertices_ = verdict.vertices;
    reported_ += static_cast<std::int64_t>(reports.size());
    return {true, {}};
}

}  // namespace tl::durability
