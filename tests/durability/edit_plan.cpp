#include "tests/durability/edit_plan.h"

#include <random>

#include "areas/area_document.h"

namespace tl::durability {

AreaEdit EditPlan::edit(const AreaModel& model, std::int64_t number) const {
    std::mt19937_64 random(seed_ * 1'000'003ULL + static_cast<std::uint64_t>(number));
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const std::size_t area = pick(model.areas.size());
    const std::size_t size = model.areas[area].vertices.size();
    // Positions in millionths of a degree, as short as captured ones.
    const AreaTable::Vertex at{47 + static_cast<double>(pick(200'000)) * 1e-6,
                               8 + static_cast<double>(pick(200'000)) * 1e-6};
    switch (pick(10)) {
        case 0:
        case 1:
        case 2:
            return AreaEdit::moveVertex(model, area, pick(size), at);
        case 3:
        case 4:
            if (size < static_cast<std::size_t>(AreaTable::maxVertices)) {
                return AreaEdit::insertVertex(model, area, pick(size + 1), at);
            }
            [[fallthrough]];
        case 5:
        case 6:
            if (size > 3) {
                return AreaEdit::deleteVertex(model, area, pick(size));
            }
            return AreaEdit::moveVertex(model, area, pick(size), at);
        case 7:
            // Edit numbers never repeat and no starting area is named so: names stay unique.
            return AreaEdit::rename(model, area, "Edit " + std::to_string(number));
        case 8:
            return AreaEdit::setElevation(model, area, std::to_string(number % 2000), numbers_);
        default:
            return AreaEdit::reverse(model, area);
    }
}

std::string EditPlan::startFile() {
    const NumberText numbers;
    std::string text;
    for (int a = 1; a <= 8; ++a) {
        AreaRecord area;
        area.name = "Area " + std::to_string(a);
        area.elevation = std::to_string(400 + a);
        for (int v = 0; v < 40; ++v) {
            area.vertices.push_back({47 + a * 0.01 + v * 1e-4, 8 + v * 2e-4, 0});
        }
        text += AreaDocument::format(area, numbers);
    }
    return text;
}

}  // namespace tl::durability
