#include "checks/elevation_range.h"

#include "common/failure.h"

namespace tl {

std::string ElevationRange::problem(std::string_view text, const NumberText& numbers) {
    const std::string shown = "elevation \"" + std::string(text) + "\"";
    double metres = 0;
    try {
        metres = numbers.parse(text);
    } catch (const Failure&) {
        return shown + " is not a number of metres with the decimal mark \"" +
               std::string(1, numbers.decimalMark()) + "\"";
    }
    if (!(metres >= lowest && metres <= highest)) {
        return shown + " is outside " + numbers.format(lowest) + " to " + numbers.format(highest) +
               " metres";
    }
    return {};
}

}  // namespace tl
