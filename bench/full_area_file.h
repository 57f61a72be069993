#pragma once

#include <string>
#include <vector>

#include "common/number_text.h"
#include "model/area_table.h"

namespace tl::bench {

// 128 areas of 512 vertices, the numbers with as many digits as Terralevel writes.
inline std::vector<std::string> fullAreaFile() {
    std::vector<std::string> lines;
    const NumberText numbers;
    for (int a = 1; a <= AreaTable::maxAreas; ++a) {
        lines.insert(lines.end(), {"", "#Area " + std::to_string(a), "412.5"});
        for (int v = 1; v <= AreaTable::maxVertices; ++v) {
            lines.push_back(numbers.format(47.0 + a * 1e-3 + v * 1.234567891e-7) + " " +
                            numbers.format(-8.0 - a * 1e-3 - v * 9.87654321e-8));
        }
    }
    return lines;
}

}  // namespace tl::bench
