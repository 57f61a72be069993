#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "common/failure.h"

namespace tl {

// The same failure, its description naming the file and the line where a reader stopped, and the
// area it was in when there is one: "Type mismatch (flatten.txt, line 12, area 'Apron')".
Failure failureAtLine(const Failure& failure, std::string_view file, std::size_t lineNumber,
                      std::optional<std::string_view> area = std::nullopt);

}  // namespace tl
