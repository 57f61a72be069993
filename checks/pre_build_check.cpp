#include "checks/pre_build_check.h"

#include "areas/area_document.h"
#include "checks/area_checker.h"
#include "common/failure.h"

namespace tl {

std::vector<AreaProblem> PreBuildCheck::problems(const std::filesystem::path& areaFile,
                                                 const NumberText& numbers,
                                                 const GroundCheck* ground) {
    try {
        const AreaDocument document = AreaDocument::read(areaFile, numbers);
        auto found = AreaChecker(numbers).check(document);
        if (ground != nullptr) {
            ground->addTo(found, document);
        }
        return found;
    } catch (const Failure&) {
        return {};
    }
}

std::string PreBuildCheck::question(const std::vector<AreaProblem>& problems) {
    std::string text = "The areas of flatten.txt have these problems:\r\n\r\n";
    for (std::size_t i = 0; i < problems.size() && i < shownProblems; ++i) {
        text += problems[i].text() + "\r\n";
    }
    if (problems.size() > shownProblems) {
        text += "and " + std::to_string(problems.size() - shownProblems) + " more\r\n";
    }
    text += "\r\nBuild them as they are?";
    return text;
}

}  // namespace tl
