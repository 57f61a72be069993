#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "areas/area_document.h"
#include "common/number_text.h"
#include "interchange/interchange_format.h"

namespace tl {

// Every area of flatten.txt, as the start-up load finds them, written out as GeoJSON or KML.
class AreaExport {
public:
    struct Outcome {
        std::size_t areas = 0;
        std::vector<std::string> warnings;  // areas written without an elevation
    };

    static std::string text(const std::vector<AreaRecord>& areas, InterchangeFormat format,
                            const NumberText& numbers);

    // Writes the areas of `areaFile` to `target`, in the format its extension names, replacing
    // the target whole. Throws InterchangeError when the extension names no format or the load
    // stops at a line (nothing is written then), tl::Failure when a file cannot be read or written.
    static Outcome run(const std::filesystem::path& areaFile, const std::filesystem::path& target,
                       const NumberText& numbers);
};

}  // namespace tl
