#pragma once

#include <string>
#include <vector>

#include "core/ground_survey.h"
#include "interchange/foreign_file.h"

namespace tl {

// Gives the areas of a file that bring no elevation the suggested elevation of the ground under
// them. Returns a warning for each area that the terrain data does not cover; it keeps no
// elevation.
std::vector<std::string> takeGroundElevations(ForeignFile& file, GroundSurvey& survey);

}  // namespace tl
