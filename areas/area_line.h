#pragma once

#include <string_view>

#include "common/number_text.h"

namespace tl {

// The line rules of the area file, shared by the start-up load and the build.
class AreaLine {
public:
    enum class Kind { Empty, Name, Elevation, Vertex };

    struct VertexTexts {
        std::string_view latitude;   // from the start up to and including the separator
        std::string_view longitude;  // everything after the separator
    };

    struct Position {
        double lat = 0;
        double lon = 0;
    };

    // The first rule that fits: empty; "#" first (a name line); no separator (an elevation line);
    // any other line is a vertex line. The separator is the first space, or a tab before it that
    // stands between two non-blank texts ("47.5<tab>8.25"), looked for once the blanks (spaces,
    // tabs) before and after the numbers are set aside. A line of blanks is not empty.
    static Kind classify(std::string_view line);

    // The area name of a name line: the text after the "#".
    static std::string_view name(std::string_view line) { return line.substr(1); }

    // The texts of the two numbers, without the blanks before and after the line's numbers.
    static VertexTexts vertexTexts(std::string_view line);

    // The latitude and longitude of a vertex line; a Failure (13, or 6 beyond a double's range)
    // when either is no number.
    static Position position(std::string_view line, const NumberText& numbers);

    // The elevation of an elevation line in single precision, as the build takes it; a Failure
    // (13, or 6 beyond a single's range) when it is no such number.
    static float elevation(std::string_view line, const NumberText& numbers);

    // What an elevation or a vertex line must hold, in words for a message.
    static std::string_view expected(Kind kind);
};

}  // namespace tl
