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

    // The areas let in, as the text that appends them, and why the others are not.
    struct Plan {
        std::string text;
        std::vector<std::string> taken;     // how messages name the areas let in, in order
        std::vector<std::string> refusals;  // the reader's, then the checks'
    };

    // Reads the file in the format its extension names. Throws InterchangeError, naming the file
    // and the line or position, when it cannot be read as that format; tl::Failure when it cannot
    // be read at all.
    static ForeignFile readFile(const std::filesystem::path& file);

    // Checks each area as New Area checks a name and an elevation, and against the caps of the
    // area table, counted from the `held` areas that the file already holds; lays out the ones
    // let in as New Area and Add Vertex write them: an empty line, "#name", the elevation, one
    // "lat lon" line per vertex. An area without an elevation of its own takes
    // `defaultElevation`. Names go from UTF-8 into the local encoding (LocalText); a name that
    // cannot is refused.
    static Plan plan(const ForeignFile& file, std::size_t held, const NumberText& numbers,
                     std::optional<double> defaultElevation);

    // Appends the areas that plan() lets in, counting the areas the file already holds, all in
    // one durable write, which the file gains whole or not at all. Throws InterchangeError,
    // appending nothing, when the load of the area file stops at a line.
    static Outcome append(const ForeignFile& file, const std::filesystem::path& areaFile,
                          const NumberText& numbers, std::optional<double> defaultElevation);
};

}  // namespace tl
