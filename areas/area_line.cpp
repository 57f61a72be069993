#include "areas/area_line.h"

#include <cmath>
#include <limits>

#include "common/failure.h"

namespace tl {

namespace {

// Where the latitude ends: at the first space, or at a tab that comes before it between two
// non-blank texts. A tab at the start or the end of a line separates nothing, so an elevation
// followed by a tab stays an elevation line, and every line with a space splits as before.
std::size_t separator(std::string_view line) {
    const std::size_t space = line.find(' ');
    const std::size_t first = line.find_first_not_of('\t');
    if (first == std::string_view::npos) {
        return space;
    }
    const std::size_t tab = line.find('\t', first);
    if (tab < space && line.find_first_not_of(" \t", tab) != std::string_view::npos) {
        return tab;
    }
    return space;
}

// The text whose separator decides the kind: the line without the blanks around it, so that a
// hand-typed blank before or after a number changes nothing. A line of blanks stays as it is.
std::string_view numbersOf(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return line;
    }
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

}  // namespace

AreaLine::Kind AreaLine::classify(std::string_view line) {
    if (line.empty()) {
        return Kind::Empty;
    }
    if (line.front() == '#') {
        return Kind::Name;
    }
    if (separator(numbersOf(line)) == std::string_view::npos) {
        return Kind::Elevation;
    }
    return Kind::Vertex;
}

AreaLine::VertexTexts AreaLine::vertexTexts(std::string_view line) {
    const std::string_view numbers = numbersOf(line);
    const auto split = separator(numbers);
    return {numbers.substr(0, split + 1), numbers.substr(split + 1)};
}

AreaLine::Position AreaLine::position(std::string_view line, const NumberText& numbers) {
    const VertexTexts texts = vertexTexts(line);
    return {numbers.parse(texts.latitude), numbers.parse(texts.longitude)};
}

float AreaLine::elevation(std::string_view line, const NumberText& numbers) {
    const double value = numbers.parse(line);
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
        throw Failure(FailureCode::Overflow);
    }
    return static_cast<float>(value);
}

std::string_view AreaLine::expected(Kind kind) {
    return kind == Kind::Vertex ? "latitude longitude" : "an elevation in metres";
}

}  // namespace tl
