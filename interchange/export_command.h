#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "common/program_folder.h"

namespace tl {

// terralevel --export FILE [FOLDER]: writes the areas of FOLDER's flatten.txt (default: the
// program folder) to FILE as GeoJSON or KML, after FILE's extension. `args` start with
// "--export". Returns the exit status: 0 when written; 1 when flatten.txt is missing, a line stops
// its load or FILE cannot be written; a wrong command line goes to `usageError`.
int runExportCommand(const std::vector<std::string>& args, const ProgramFolder& programFolder,
                     const NumberText& numbers, std::ostream& out, std::ostream& err,
                     const std::function<int(const std::string&)>& usageError);

}  // namespace tl
