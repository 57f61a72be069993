#pragma once

#include <string>
#include <string_view>

namespace tl {

// What New Area takes as an area's name and elevation: a name usable as the base of the build's
// file names, and an elevation from -1000 to 10000 metres.
class AreaEntryCheck {
public:
    static constexpr double lowestElevation = -1000;
    static constexpr double highestElevation = 10000;

    // Why the name or the elevation cannot be taken, or an empty text when both can.
    static std::string problem(std::string_view name, double elevation);
};

}  // namespace tl
