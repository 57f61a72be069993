#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checks/name_clashes.h"
#include "common/number_text.h"

namespace tl {

// What New Area takes as an area's name and elevation, and so what an import takes too: a name
// that a build can use for its files (the build's own rule), that is not empty and that no area of
// the file has already (without regard to case), and an elevation of -1000 to 10000 metres.
class NewAreaCheck {
public:
    // Why the area typed in the window cannot be started, one sentence per thing wrong, or an
    // empty text. The elevation is read as the build reads it; `used` are the file's names.
    static std::string problem(std::string_view name, std::string_view elevation,
                               const NumberText& numbers,
                               const std::vector<NameClashes::Named>& used = {});

    // Why the name cannot be added beside the names used, or an empty text: the area of the
    // file that has it already, in words that go after the name.
    static std::string repeated(std::string_view name, const std::vector<NameClashes::Named>& used);

    // Why an area of that name and elevation in metres cannot be taken, the first thing wrong in
    // words that go after the area's name, or an empty text.
    static std::string problem(std::string_view name, double elevation);
};

}  // namespace tl
