#include "areas/area_line.h"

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

}  // namespace

AreaLine::Kind AreaLine::classify(std::string_view line) {
    if (line.empty()) {
        return Kind::Empty;
    }
    if (line.front() == '#') {
        return Kind::Name;
    }
    if (separator(line) == std::string_view::npos) {
        return Kind::Elevation;
    }
    return Kind::Vertex;
}

AreaLine::VertexTexts AreaLine::vertexTexts(std::string_view line) {
    const auto split = separator(line);
    return {line.substr(0, split + 1), line.substr(split + 1)};
}

}  // namespace tl
