#pragma once

#include <string>
#include <string_view>

#include "common/number_text.h"

namespace tl {

// What New Area refuses before it writes anything: a name that a build cannot use for its files
// (the build's own rule) or that is empty, and an elevation that is not a number of metres, read
// as the build reads it, from -1000 to 10000.
class NewAreaCheck {
public:
    // Why the area cannot be started, one sentence per thing wrong, or an empty text.
    static std::string problem(std::string_view name, std::string_view elevation,
                               const NumberText& numbers);
};

}  // namespace tl
