#include "editing/elevation_check.h"

#include "areas/area_line.h"
#include "common/failure.h"

namespace tl {

std::string ElevationCheck::problem(std::string_view elevation, const NumberText& numbers) {
    const std::string shown = "the elevation \"" + std::string(elevation) + "\"";
    if (elevation.empty()) {
        return "the elevation is empty";
    }
    if (AreaLine::classify(elevation) != AreaLine::Kind::Elevation) {
        return shown +
               " would read back as another kind of line (it holds a space or starts "
               "with #)";
    }
    float metres = 0;
    try {
        // The build holds the elevation as a single.
        metres = static_cast<float>(numbers.parse(elevation));
    } catch (const Failure&) {
        return shown + " is not a number";
    }
    if (!(metres >= lowest && metres <= highest)) {
        return shown + " lies outside -1000 to 10000 m";
    }
    return {};
}

}  // namespace tl
