#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"
#include "common/number_text.h"

namespace tl {

// One area of flatten.txt as the start-up load and the build read it.
struct AreaRecord {
    struct Vertex {
        double lat = 0;
        double lon = 0;
        std::size_t line = 0;  // 1-based
    };

    std::string name;          // the text after '#'
    std::size_t nameLine = 0;  // 1-based number of the '#' line
    // The elevation text the build uses for this area: the last elevation line before the next
    // '#', else the one carried over from the areas before; none when no elevation line came yet.
    std::optional<std::string> elevation;
    std::size_t elevationLine = 0;  // its 1-based line, 0 when none
    std::vector<Vertex> vertices;   // in file order
};

// flatten.txt read into areas, with names, elevations and line numbers, by the start-up load's
// line rules; the read stops where the load stops and keeps everything before.
class AreaDocument {
public:
    static AreaDocument parse(std::string_view text, const NumberText& numbers);
    // Reads the file; a file that cannot be read is a Failure (53 not found, 75 access).
    static AreaDocument read(const std::filesystem::path& file, const NumberText& numbers);
    // One area in the designed format, as New Area and Add Vertex append it: an empty line,
    // "#name", the elevation text, one "lat lon" line per vertex in default number text, every
    // line ending in CR LF.
    static std::string format(const AreaRecord& area, const NumberText& numbers);

    std::vector<AreaRecord> areas;
    std::optional<Failure> failure;       // why the read stopped, as the load reports it
    std::size_t failedLine = 0;           // its 1-based line, 0 when the whole file was read
    std::vector<std::size_t> strayLines;  // elevation lines before the first '#'
    // The first elevation line, used by an area or not, that the build cannot read as a number
    // (the read keeps elevations as text and goes on), named with its line and quoted.
    std::optional<Failure> elevationFailure;
    std::size_t elevationFailureLine = 0;  // its 1-based line, 0 when none
};

}  // namespace tl
