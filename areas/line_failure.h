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

// The same for a line of flatten.txt; when the failure is that of a number (13, 6) on an
// elevation or a vertex line, it also quotes the line and says what was expected there:
// "Type mismatch (flatten.txt, line 3: "47.5 8x", expected latitude longitude)".
Failure areaLineFailure(const Failure& failure, std::size_t lineNumber, std::string_view line,
                        std::optional<std::string_view> area = std::nullopt);

}  // namespace tl
