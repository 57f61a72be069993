#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/program_folder.h"

namespace tl {

// The arguments of --export and --import: the option, FILE, an optional FOLDER and, for
// --import, --elevation M and --name-field FIELD.
struct CommandArguments {
    std::filesystem::path file;
    std::filesystem::path folder;  // absolute; the program folder when none was given
    std::optional<double> elevation;
    bool groundElevation = false;  // --elevation ground: the suggested elevation of the terrain
    std::string nameField;         // empty when none was given

    // Reads them; on a wrong command line, returns nothing and sets `problem`.
    static std::optional<CommandArguments> read(const std::vector<std::string>& args,
                                                const ProgramFolder& programFolder, bool importing,
                                                std::string& problem);

    // Reads them and runs the command on them. A wrong command line goes to `usageError`; a
    // command that cannot go ahead (InterchangeError, tl::Failure) is one line on `err`, status 1.
    static int run(const std::vector<std::string>& args, const ProgramFolder& programFolder,
                   bool importing, std::ostream& err,
                   const std::function<int(const std::string&)>& usageError,
                   const std::function<int(const CommandArguments&)>& command);
};

}  // namespace tl
