#pragma once

#include <cstdint>
#include <string>

#include "common/number_text.h"
#include "editing/area_edit.h"

namespace tl::durability {

// The edits of the edit drill: edit number n of a seed is the same in every process for the same
// areas, so that the judge can work out every version of the file the drill writes. Each edit is
// one the editor takes: a vertex moved, inserted or deleted, an area renamed, given an elevation
// or reversed.
class EditPlan {
public:
    explicit EditPlan(std::uint32_t seed) : seed_(seed) {}

    AreaEdit edit(const AreaModel& model, std::int64_t number) const;

    // The file the drill starts from: 8 areas of 40 vertices.
    static std::string startFile();

private:
    std::uint32_t seed_;
    NumberText numbers_;
};

}  // namespace tl::durability
