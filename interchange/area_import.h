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

// Areas from a GeoJSON, KML or KMZ file appended to flatten.txt in its own format.
class AreaImport {
public:
    // Larger files are refused before they are read.
    static constexpr std::uintmax_t maxFileSize = 64 * 1024 * 1024;

    // What the user gives for what the file lacks.
    struct Choices {
        std::optional<double> elevation;  // of the areas that bring none
        std::string nameField;            // the field that names features without a name
    };

    struct Outcome {
        std::size_t imported = 0;
        std::size_t reversed = 0;           // clockwise rings turned counter-clockwise
        std::vector<std::string> renamed;   // one line per area whose name was taken
        std::vector<std::string> refusals;  // one line per feature or area not imported
        std::vector<std::string> warnings;  // what was passed over

        // "3 areas imported".
        std::string summary() const;
        // How many rings were turned, then the renamed areas, one line each.
        std::vector<std::string> notes() const;
    };

    // The areas let in, as the text that appends them, and why the others are not.
    struct Plan {
        struct Taken {
            std::size_t area;   // its index in the file's areas
            std::string label;  // how messages name it
            std::string name;   // in the local encoding, as flatten.txt holds it
        };
        std::string text;
        std::vector<Taken> taken;           // in order
        std::size_t reversed = 0;           // of the areas let in
        std::vector<std::string> renamed;   // of the areas let in
        std::vector<std::string> refusals;  // the reader's, then the checks'
    };

    // Reads the file in the format its extension names. Throws InterchangeError, naming the file
    // and the line or position, when it cannot be read as that format; tl::Failure when it cannot
    // be read at all.
    static ForeignFile readFile(const std::filesystem::path& file);

    // Whether an area of the file brings no elevation of its own.
    static bool lacksElevation(const ForeignFile& file);

    // Names each area (ForeignFile::nameOf with the chosen field); gives a name that flatten.txt's
    // areas `held` or an area let in before it already have, compared as file names, the first
    // free suffix "-2", "-3", ...; checks each area as New Area checks a name and an elevation,
    // and against the caps of the area table counted with the held areas; turns clockwise rings
    // round, keeping their first vertex; lays out the ones let in as New Area and Add Vertex write
    // them: an empty line, "#name", the elevation, one "lat lon" line per vertex. An area without
    // an elevation of its own takes the chosen one. Names go from UTF-8 into the local encoding
    // (LocalText); a name that cannot is refused.
    static Plan plan(const ForeignFile& file, const std::vector<std::string>& held,
                     const NumberText& numbers, const Choices& choices);

    // Appends the areas that plan() lets in, against the areas the file already holds, all in
    // one durable write, which the file gains whole or not at all. Throws InterchangeError,
    // appending nothing, when the load of the area file stops at a line.
    static Outcome append(const ForeignFile& file, const std::filesystem::path& areaFile,
                          const NumberText& numbers, const Choices& choices);
};

}  // namespace tl
