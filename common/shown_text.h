#pragma once

#include <string>
#include <string_view>

namespace tl {

// A text as messages and XML show it: every control character becomes "?".
std::string shownText(std::string_view text);

}  // namespace tl
