#include "areas/line_failure.h"

#include <string>

namespace tl {

Failure failureAtLine(const Failure& failure, std::string_view file, std::size_t lineNumber,
                      std::optional<std::string_view> area) {
    std::string where = std::string(file) + ", line " + std::to_string(lineNumber);
    if (area) {
        where += ", area '" + std::string(*area) + "'";
    }
    return Failure(failure.number(), failure.description() + " (" + where + ")");
}

}  // namespace tl
