// The checks before a build on the areas of any flatten.txt, under both decimal marks: they never
// fail, and every problem names an area of the file by its "#" line and one of the known kinds.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "areas/area_document.h"
#include "checks/area_checker.h"
#include "common/number_text.h"
#include "fuzz/support/fuzz_check.h"

using tl::fuzz::check;

namespace {

const std::set<std::string, std::less<>> kinds = {
    "empty-name",    "bad-name",        "duplicate-name", "too-few-vertices",      "clockwise",
    "self-crossing", "repeated-vertex", "zero-area",      "elevation-out-of-range"};

void checkUnder(std::string_view text, char mark) {
    const tl::NumberText numbers(mark);
    const tl::AreaDocument document = tl::AreaDocument::parse(text, numbers);
    std::set<std::size_t> nameLines;
    for (const auto& area : document.areas) {
        nameLines.insert(area.nameLine);
    }
    const auto problems = tl::AreaChecker(numbers).check(document);
    std::size_t previousLine = 0;
    for (const auto& problem : problems) {
        check(kinds.count(problem.kind) == 1, "a known kind of problem");
        check(nameLines.count(problem.nameLine) == 1, "the problem's line is an area's name line");
        check(problem.nameLine >= previousLine, "problems in file order");
        check(problem.text().rfind("flatten.txt:" + std::to_string(problem.nameLine) + ": area '",
                                   0) == 0,
              "the problem's text starts with the file and the line");
        check(!problem.explanation.empty(), "every problem is explained");
        previousLine = problem.nameLine;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tl::fuzz::underEachMark(tl::fuzz::textOf(data, size), checkUnder);
    return 0;
}
