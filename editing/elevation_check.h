#pragma once

#include <string>
#include <string_view>

#include "common/number_text.h"

namespace tl {

// Whether an elevation typed for an area can be used: an elevation line that reads back as one,
// and that the build reads as a number of metres from -1000 to 10000.
class ElevationCheck {
public:
    static constexpr double lowest = -1000;
    static constexpr double highest = 10000;

    // Why the elevation cannot be used, or an empty text when it can.
    static std::string problem(std::string_view elevation, const NumberText& numbers);
};

}  // namespace tl
