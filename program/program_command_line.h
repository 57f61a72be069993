#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/program_folder.h"

namespace tl {

// Terralevel's command line as the program sees it: --export and --import of areas, --ground, and
// every other option of runCommandLine (scasm/command_line.h), its checks with the ground check,
// before any window exists. Returns nothing
// when the arguments hold no option of ours (the window then starts), else the exit status.
std::optional<int> runProgramCommandLine(const std::vector<std::string>& args,
                                         const ProgramFolder& folder, std::ostream& out,
                                         std::ostream& err);

}  // namespace tl
