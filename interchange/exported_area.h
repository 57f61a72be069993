#pragma once

#include <optional>
#include <string>
#include <vector>

#include "areas/area_document.h"
#include "common/number_text.h"

namespace tl {

// An area of flatten.txt as the GeoJSON and KML writers show it: its name in UTF-8 and its
// elevation as a number.
struct ExportedArea {
    std::string name;
    std::optional<double> elevation;  // none when the area has no elevation that is a number
    const std::vector<AreaRecord::Vertex>* vertices = nullptr;

    // The area's name is taken from the local encoding (LocalText); its elevation text is read
    // as the build reads it.
    static ExportedArea of(const AreaRecord& area, const NumberText& numbers);
};

}  // namespace tl
