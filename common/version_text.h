#pragma once

#include <string>
#include <string_view>

namespace tl {

// The line that --version prints: the program's name and the release, as "terralevel 1.0".
std::string versionLine(std::string_view program);

}  // namespace tl
