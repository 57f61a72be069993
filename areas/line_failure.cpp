#include "areas/line_failure.h"

#include <string>

#include "areas/area_line.h"
#include "areas/file_names.h"
#include "common/shown_text.h"

namespace tl {

namespace {

Failure withPlace(const Failure& failure, std::string_view file, std::size_t lineNumber,
                  std::optional<std::string_view> area, std::string_view detail) {
    std::string where = std::string(file) + ", line " + std::to_string(lineNumber);
    if (area) {
        where += ", area '" + std::string(*area) + "'";
    }
    if (!detail.empty()) {
        where += ": " + std::string(detail);
    }
    return Failure(failure.number(), failure.description() + " (" + where + ")");
}

}  // namespace

Failure failureAtLine(const Failure& failure, std::string_view file, std::size_t lineNumber,
                      std::optional<std::string_view> area) {
    return withPlace(failure, file, lineNumber, area, {});
}

Failure areaLineFailure(const Failure& failure, std::size_t lineNumber, std::string_view line,
                        std::optional<std::string_view> area) {
    const AreaLine::Kind kind = AreaLine::classify(line);
    const bool number = failure.number() == static_cast<int>(FailureCode::TypeMismatch) ||
                        failure.number() == static_cast<int>(FailureCode::Overflow);
    if (!number || (kind != AreaLine::Kind::Elevation && kind != AreaLine::Kind::Vertex)) {
        return withPlace(failure, files::areaFile, lineNumber, area, {});
    }
    return withPlace(
        failure, files::areaFile, lineNumber, area,
        "\"" + shownText(line) + "\", expected " + std::string(AreaLine::expected(kind)));
}

}  // namespace tl
