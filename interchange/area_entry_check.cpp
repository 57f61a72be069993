#include "interchange/area_entry_check.h"

#include <cmath>

#include "areas/area_name_check.h"
#include "common/number_text.h"

namespace tl {

std::string AreaEntryCheck::problem(std::string_view name, double elevation) {
    if (std::string why = AreaNameCheck::problem(name); !why.empty()) {
        return why;
    }
    if (!std::isfinite(elevation)) {
        return "the elevation is not a number";
    }
    if (elevation < lowestElevation || elevation > highestElevation) {
        const NumberText numbers;
        return "the elevation " + numbers.format(elevation) + " m is outside " +
               numbers.format(lowestElevation) + " to " + numbers.format(highestElevation) + " m";
    }
    return {};
}

}  // namespace tl
