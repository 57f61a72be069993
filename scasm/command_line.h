#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "checks/ground_check.h"
#include "common/program_folder.h"
#include "core/process_launcher.h"

namespace tl {

// Terralevel's own command-line options, handled before any window exists. `args` are the
// arguments after the program's name. Returns nothing when they hold no option of ours (the window
// then starts), else the exit status: --help prints the options to `out`; --build [FOLDER]
// [--no-start] [--strict] checks the areas of FOLDER's flatten.txt (default: the program folder),
// their problems going to `err`, and runs the build on it, its messages and failure reports going
// to `err`. Status 0: every area written and the batch started or, with --no-start, not started;
// 1: the build failed or found nothing to build, or --strict and a problem was found; 2: a wrong
// command line. --check [FOLDER]: see runCheck.
std::optional<int> runCommandLine(const std::vector<std::string>& args, const ProgramFolder& folder,
                                  std::ostream& out, std::ostream& err);

// The same, starting the batch through `launcher`; the checks of --build and --check add the
// ground check that `ground` makes for the folder, when it makes one.
std::optional<int> runCommandLine(const std::vector<std::string>& args, const ProgramFolder& folder,
                                  std::ostream& out, std::ostream& err, ProcessLauncher& launcher,
                                  const GroundCheckMaker& ground = {});

}  // namespace tl
