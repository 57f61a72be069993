#include "scasm/check_command.h"

#include <algorithm>

#include "areas/area_document.h"
#include "checks/area_checker.h"
#include "common/number_text.h"
#include "scasm/command_folder.h"
#include "scasm/decimal_mark.h"

namespace tl {

int runCheck(const std::vector<std::string>& args, const ProgramFolder& programFolder,
             std::ostream& out, std::ostream& err, const GroundCheckMaker& ground) {
    const auto arguments = CommandFolder::parse(args, "--check", {}, programFolder, err);
    if (!arguments) {
        return 2;
    }
    const NumberText numbers(regionalDecimalMark());
    const auto read = CommandFolder::readAreas(arguments->folder, numbers, err);
    if (!read) {
        return 3;
    }
    const AreaDocument& document = *read;
    auto problems = AreaChecker(numbers).check(document);
    if (document.areas.empty() && !document.failure) {
        problems.push_back({"", 0, "no-areas", "the file holds no area; a build writes nothing"});
    }
    if (const auto groundCheck =
            ground ? ground(arguments->folder) : std::optional<GroundCheck>()) {
        groundCheck->addTo(problems, document);
    }
    for (const AreaProblem& problem : problems) {
        out << problem.text() << "\n";
    }
    // A line that no build gets past: the areas before it are checked, the rest cannot be.
    if (document.failure) {
        err << "terralevel: " << document.failure->description() << "\n";
        return 3;
    }
    // So is an elevation line that no area uses; an area's own is one of its problems.
    if (document.elevationFailure &&
        std::none_of(document.areas.begin(), document.areas.end(), [&](const AreaRecord& area) {
            return area.elevationLine == document.elevationFailureLine;
        })) {
        err << "terralevel: " << document.elevationFailure->description() << "\n";
        return 3;
    }
    return problems.empty() ? 0 : 1;
}

}  // namespace tl
