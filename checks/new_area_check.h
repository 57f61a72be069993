#pragma once

#include <string>
#include <string_view>

#include "common/number_text.h"

namespace tl {

// What New Area takes as an area's name and elevation, and so what an import takes too: a name
// that a build can use for its files (the build's own rule) and that is not empty, and an
// elevation of -1000 to 10000 metres.
class NewAreaCheck {
public:
    // Why the area typed in the window cannot be started, one sentence per thing wrong, or an
    // empty text. The elevation is read as the build reads it.
    static std::string problem(std::string_view name, std::string_view elevation,
                               const NumberText& numbers);

    // Why an area of that name and elevation in metres cannot be taken, the first thing wrong in
    // words that go after the area's name, or an empty text.
    static std::string problem(std::string_view name, double elevation);
};

}  // namespace tl
