#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "checks/ground_check.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "core/ground_survey.h"
#include "model/ground_settings.h"

namespace tl {

// The ground settings of a data folder's flatten.ini (dem, ground_tolerance); a line that fails is
// reported to `err` as the window reports it, and the defaults hold from there on. Without the
// file, the defaults.
GroundSettings groundSettingsOf(const std::filesystem::path& folder, const NumberText& numbers,
                                std::ostream& err);

// The terrain data of a data folder, by its flatten.ini; null when it has no tiles.
GroundSurveyMaker terrainOfFolders(const NumberText& numbers, std::ostream& err);

// The off-ground check of a data folder, by its flatten.ini; none without tiles or when the
// tolerance is 0.
GroundCheckMaker groundCheckOfFolders(const NumberText& numbers, std::ostream& err);

// terralevel --ground [FOLDER]: prints GroundTable's header and one line per area of FOLDER's
// flatten.txt to `out`, refused tiles to `err`. Status 0: every area covered; 1: an area lies
// (partly) outside the tiles or over voids only; 2: a wrong command line; 3: no tiles at all, or
// flatten.txt missing or unreadable.
int runGroundCommand(const std::vector<std::string>& args, const ProgramFolder& programFolder,
                     const NumberText& numbers, std::ostream& out, std::ostream& err);

}  // namespace tl
