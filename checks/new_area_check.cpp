#include "checks/new_area_check.h"

#include <cctype>
#include <cmath>

#include "areas/area_name_check.h"
#include "checks/elevation_range.h"
#include "common/shown_text.h"

namespace tl {

namespace {

// A sentence of the box: capitalised and ended.
std::string sentence(std::string text) {
    text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    return text + ".";
}

}  // namespace

std::string NewAreaCheck::problem(std::string_view name, std::string_view elevation,
                                  const NumberText& numbers,
                                  const std::vector<NameClashes::Named>& used) {
    std::string text;
    std::string nameProblem = AreaNameCheck::problem(name);
    if (std::string again = repeated(name, used); nameProblem.empty() && !again.empty()) {
        nameProblem = "the area name \"" + shownText(name) + "\" " + again;
    }
    for (const std::string& why : {nameProblem, ElevationRange::problem(elevation, numbers)}) {
        if (!why.empty()) {
            text += (text.empty() ? "" : "\r\n") + sentence(why);
        }
    }
    return text;
}

std::string NewAreaCheck::repeated(std::string_view name,
                                   const std::vector<NameClashes::Named>& used) {
    const NameClashes::Named* earlier = NameClashes::earlierOf(name, used);
    if (!earlier) {
        return {};
    }
    return "is used already by the area at line " + std::to_string(earlier->line) +
           " of flatten.txt (\"" + shownText(earlier->name) +
           "\"), and names that differ only in case give one file";
}

std::string NewAreaCheck::problem(std::string_view name, double elevation) {
    if (std::string why = AreaNameCheck::problem(name); !why.empty()) {
        return why;
    }
    if (!std::isfinite(elevation)) {
        return "the elevation is not a number";
    }
    if (!ElevationRange::holds(elevation)) {
        const NumberText numbers;
        return "the elevation " + numbers.format(elevation) + " m is outside " +
               numbers.format(ElevationRange::lowest) + " to " +
               numbers.format(ElevationRange::highest) + " m";
    }
    return {};
}

}  // namespace tl
