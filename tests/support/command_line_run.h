#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "scasm/command_line.h"

namespace tl::test {

// What terralevel's command line did: its status (none when the window is to start) and what it
// wrote to standard output and standard error. Needs tl_scasm.
struct CommandLineRun {
    std::optional<int> status;
    std::string out;
    std::string err;

    // Runs it on the folder, with the real batch launcher or the one given.
    template <typename... Launcher>
    static CommandLineRun of(const std::vector<std::string>& args, const ProgramFolder& folder,
                             Launcher&... launcher) {
        std::ostringstream out;
        std::ostringstream err;
        const auto status = runCommandLine(args, folder, out, err, launcher...);
        return {status, out.str(), err.str()};
    }
};

}  // namespace tl::test
