#include "checks/area_problem.h"

namespace tl {

std::string AreaProblem::text() const {
    if (nameLine == 0) {
        return "flatten.txt: " + kind + ": " + explanation;
    }
    return "flatten.txt:" + std::to_string(nameLine) + ": area '" + areaName + "': " + kind + ": " +
           explanation;
}

}  // namespace tl
