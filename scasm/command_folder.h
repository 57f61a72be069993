#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "areas/area_document.h"
#include "common/number_text.h"
#include "common/program_folder.h"

namespace tl {

// The parts that the command-line options share: the folder they work in and how a wrong command
// line is told.
class CommandFolder {
public:
    // Reads the arguments of one option: `option` itself, the flags in `flags`, and at most one
    // folder. Returns the folder, made absolute (the program's folder when none is given), and the
    // flags met; nothing after telling `err` what is wrong.
    struct Arguments {
        std::filesystem::path folder;
        std::vector<std::string> flags;

        bool has(const std::string& flag) const;
    };
    static std::optional<Arguments> parse(const std::vector<std::string>& args,
                                          const std::string& option,
                                          const std::vector<std::string>& flags,
                                          const ProgramFolder& programFolder, std::ostream& err);

    // The areas of the folder's flatten.txt; nothing after telling `err` why it cannot be read.
    static std::optional<AreaDocument> readAreas(const std::filesystem::path& folder,
                                                 const NumberText& numbers, std::ostream& err);

    // Tells `err` what is wrong with the command line; returns the status for it, 2.
    static int usageError(std::ostream& err, const std::string& problem);
};

}  // namespace tl
