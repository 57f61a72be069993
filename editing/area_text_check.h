#pragma once

#include <string>
#include <string_view>

#include "common/number_text.h"

namespace tl {

// Whether a name or an elevation typed for an area can be used: each gives why not, or an empty
// text when it can.
class AreaTextCheck {
public:
    static constexpr double lowestElevation = -1000;
    static constexpr double highestElevation = 10000;

    // A name the build can derive its file names from.
    static std::string nameProblem(std::string_view name);
    // An elevation line that reads back as one, and that the build reads as a number of metres
    // from -1000 to 10000.
    static std::string elevationProblem(std::string_view elevation, const NumberText& numbers);
};

}  // namespace tl
