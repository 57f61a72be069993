#include "scasm/new_area_check.h"

#include <cctype>

#include "areas/area_name_check.h"
#include "checks/elevation_range.h"

namespace tl {

namespace {

// A sentence of the box: capitalised and ended.
std::string sentence(std::string text) {
    text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    return text + ".";
}

}  // namespace

std::string NewAreaCheck::problem(std::string_view name, std::string_view elevation,
                                  const NumberText& numbers) {
    std::string text;
    for (const std::string& why :
         {AreaNameCheck::problem(name), ElevationRange::problem(elevation, numbers)}) {
        if (!why.empty()) {
            text += (text.empty() ? "" : "\r\n") + sentence(why);
        }
    }
    return text;
}

}  // namespace tl
