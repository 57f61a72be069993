#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "common/program_folder.h"
#include "core/ground_survey.h"

namespace tl {

// terralevel --import FILE [FOLDER] [--elevation M] [--name-field FIELD]: appends the areas of a
// GeoJSON, KML or KMZ file to FOLDER's flatten.txt (default: the program folder); M is the
// elevation of the areas that bring none, FIELD the field that names the features without a name.
// `args` start with "--import". Returns the exit status: 0 when every feature was imported; 1 when
// any was refused (one line each on `err`) or FILE cannot be read as its format (nothing is written
// then); a wrong command line goes to `usageError`. With --elevation ground, the areas that bring
// none take the suggested elevation of the terrain that `terrain` finds for FOLDER; status 1 when
// it finds none.
int runImportCommand(const std::vector<std::string>& args, const ProgramFolder& programFolder,
                     const NumberText& numbers, std::ostream& out, std::ostream& err,
                     const std::function<int(const std::string&)>& usageError,
                     const GroundSurveyMaker& terrain = {});

}  // namespace tl
