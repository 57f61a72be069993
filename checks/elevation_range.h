#pragma once

#include <string>
#include <string_view>

#include "common/number_text.h"

namespace tl {

// The elevations a flatten area may have: a number of metres, read as the build reads it, from
// -1000 to 10000.
class ElevationRange {
public:
    static constexpr double lowest = -1000;
    static constexpr double highest = 10000;

    // Why the text is no usable elevation, or an empty text when it is one.
    static std::string problem(std::string_view text, const NumberText& numbers);
};

}  // namespace tl
