#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "checks/area_problem.h"
#include "checks/ground_check.h"
#include "common/number_text.h"

namespace tl {

// The checks that run before every build, and how the window asks whether to build anyway.
class PreBuildCheck {
public:
    // Problems listed in the question at most; the rest are counted.
    static constexpr std::size_t shownProblems = 20;

    // The problems of the areas of the area file. A file that cannot be read, or the part of it
    // after a line that stops the read, has none: the build itself reports why it cannot read on.
    // With a ground check, each area's off-ground problem follows its own.
    static std::vector<AreaProblem> problems(const std::filesystem::path& areaFile,
                                             const NumberText& numbers,
                                             const GroundCheck* ground = nullptr);

    // The text of the box with the buttons Build and Cancel: the first problems, one a line, then
    // "and N more" when there are more.
    static std::string question(const std::vector<AreaProblem>& problems);
};

}  // namespace tl
