#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "checks/ground_check.h"
#include "common/program_folder.h"

namespace tl {

// terralevel --check [FOLDER]: checks the areas of FOLDER's flatten.txt (default: the data
// folder) and prints one line per problem to `out`. Status 0: no problem; 1: problems printed;
// 2: a wrong command line; 3: flatten.txt missing or unreadable (one line on `err` naming it).
// The ground check that `ground` makes for the folder, when it makes one, adds its problems.
int runCheck(const std::vector<std::string>& args, const ProgramFolder& programFolder,
             std::ostream& out, std::ostream& err, const GroundCheckMaker& ground = {});

}  // namespace tl
