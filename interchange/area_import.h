#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "interchange/foreign_file.h"

namespace tl {

// Areas from a GeoJSON or KML file appended to flatten.txt in its own format.
class AreaImport {
public:
    // Larger files are refused before they are read.
    static constexpr std::uintmax_t maxFileSize = 64 * 1024 * 1024;

    struct Outcome {
        std::size_t imported = 0;
        std::vector<std::string> refusals;  // one line per feature or area not imported
        std::vector<std::string> warnings;  // what was passed over
    };

    // Reads the file in the format its extension names. Throws InterchangeError, naming the file
    // and the line or position, when it cannot be read as that format; tl::Failure when it cannot
    // be read at all.
    static ForeignFile readFile(const std::filesystem::path& file);

    // Appends the areas that New Area's checks and the area table's caps (counted with the areas
    // the file already holds) let in, in order, as New Area and Add Vertex write them: an empty
    // line, "#name", the elevation, one "lat lon" line per vertex. All of them go in one durable
    // write, which the file gains whole or not at all. An area without an elevation of its own
    // takes `defaultElevation`. Throws InterchangeError, appending nothing, when the load of the
    // area file stops at a line.
    static Outcome append(const ForeignFile& file, const std::filesystem::path& areaFile,
                          const NumberText& numbers, std::optional<double> defaultElevation);
};

}  // namespace tl
