#pragma once

#include <cstddef>
#include <string>

namespace tl {

// One thing wrong with an area of flatten.txt that a build would not refuse.
struct AreaProblem {
    std::string areaName;
    std::size_t nameLine = 0;  // the 1-based line of the area's "#"; 0 for the file as a whole
    // "empty-name", "bad-name", "duplicate-name", "too-few-vertices", "clockwise",
    // "self-crossing", "repeated-vertex", "zero-area", "elevation-out-of-range" or "no-areas".
    std::string kind;
    std::string explanation;

    // "flatten.txt:12: area 'Apron': clockwise: ...", or "flatten.txt: no-areas: ..." for the
    // file as a whole.
    std::string text() const;
};

}  // namespace tl
