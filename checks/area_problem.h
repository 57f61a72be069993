#pragma once

#include <cstddef>
#include <string>

namespace tl {

// One thing wrong with an area of flatten.txt that a build would not refuse.
struct AreaProblem {
    std::string areaName;
    std::size_t nameLine = 0;  // the 1-based line of the area's "#"
    // "too-few-vertices", "clockwise", "self-crossing", "repeated-vertex", "zero-area" or
    // "elevation-out-of-range".
    std::string kind;
    std::string explanation;

    // "flatten.txt:12: area 'Apron': clockwise: ..."
    std::string text() const;
};

}  // namespace tl
