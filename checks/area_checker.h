#pragma once

#include <cstddef>
#include <vector>

#include "areas/area_document.h"
#include "checks/area_problem.h"
#include "common/number_text.h"

namespace tl {

// Checks the areas of flatten.txt for what a build refuses or passes over (a name that is empty or
// no file name, a name that gives the same source file as an earlier area's), and for what it
// writes without complaint but the simulator cannot use as the designer meant: fewer than 3
// vertices, a clockwise order (the window asks for counter-clockwise), edges that cross, the same
// point twice in a row, an outline without area, and an elevation outside -1000 to 10000 metres.
// Longitudes are taken across the antimeridian the short way, so an area around 180 degrees is
// checked as the small area it is.
class AreaChecker {
public:
    // Crossings reported per area at most; the rest are counted in one more problem.
    static constexpr std::size_t maxCrossings = 10;

    explicit AreaChecker(const NumberText& numbers) : numbers_(numbers) {}

    // The problems of one area, in a fixed order: vertices, repeats, shape, elevation.
    std::vector<AreaProblem> check(const AreaRecord& area) const;
    // The problems of every area, in file order, a repeated name reported at its later area; when
    // the read stopped, of the areas before the one it stopped in.
    std::vector<AreaProblem> check(const AreaDocument& document) const;

private:
    const NumberText& numbers_;
};

}  // namespace tl
