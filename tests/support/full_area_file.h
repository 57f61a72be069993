#pragma once

#include <string>
#include <vector>

#include "common/number_text.h"

namespace tl::test {

// The lines of a full area file: 128 areas of 512 vertices with the full digits that captured
// positions carry.
inline std::vector<std::string> fullAreaFileLines(const NumberText& numbers) {
    std::vector<std::string> lines;
    for (int area = 1; area <= 128; ++area) {
        lines.emplace_back();
        lines.push_back("#Area " + std::to_string(area));
        lines.push_back(numbers.format(400.0f + static_cast<float>(area) / 8));
        for (int k = 0; k < 512; ++k) {
            const double lat = 47.4581234567891 + area * 0.0137 + k * 0.0000123456789;
            const double lon = 8.5491234567891 - area * 0.0211 + k * 0.0000234567891;
            lines.push_back(numbers.format(lat) + " " + numbers.format(lon));
        }
    }
    return lines;
}

}  // namespace tl::test
