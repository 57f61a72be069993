#include "program/ground_command.h"

#include <memory>

#include "areas/file_names.h"
#include "areas/settings_reader.h"
#include "core/error_reporter.h"
#include "core/handler_context.h"
#include "model/program_state.h"
#include "scasm/command_folder.h"
#include "scasm/console_window.h"
#include "terrain/ground_table.h"
#include "terrain/system_file_mapper.h"
#include "terrain/terrain_data.h"

namespace tl {

namespace {

// Terrain data with the settings and the mapper it refers to.
struct FolderTerrain {
    FolderTerrain(const std::filesystem::path& folder, GroundSettings groundSettings)
        : settings(std::move(groundSettings)), data(folder, settings, mapper) {}

    GroundSettings settings;
    SystemFileMapper mapper;
    TerrainData data;
};

std::shared_ptr<TerrainData> terrainOf(const std::filesystem::path& folder,
                                       const GroundSettings& settings) {
    auto owner = std::make_shared<FolderTerrain>(folder, settings);
    if (!owner->data.hasTerrain()) {
        return nullptr;
    }
    return {owner, &owner->data};
}

}  // namespace

GroundSettings groundSettingsOf(const std::filesystem::path& folder, const NumberText& numbers,
                                std::ostream& err) {
    ProgramState state;
    std::error_code error;
    if (std::filesystem::exists(folder / files::settingsFile, error)) {
        ConsoleWindow window(err);
        ErrorReporter errors(window);
        const ProgramFolder programFolder(folder);
        SettingsReader(HandlerContext(window, errors, programFolder, numbers, state))
            .readSettings();
    }
    return state.ground;
}

GroundSurveyMaker terrainOfFolders(const NumberText& numbers, std::ostream& err) {
    return [numbers, &err](const std::filesystem::path& folder) -> std::shared_ptr<GroundSurvey> {
        return terrainOf(folder, groundSettingsOf(folder, numbers, err));
    };
}

GroundCheckMaker groundCheckOfFolders(const NumberText& numbers, std::ostream& err) {
    return [numbers, &err](const std::filesystem::path& folder) -> std::optional<GroundCheck> {
        const GroundSettings settings = groundSettingsOf(folder, numbers, err);
        if (settings.tolerance <= 0) {
            return std::nullopt;
        }
        auto terrain = terrainOf(folder, settings);
        if (!terrain) {
            return std::nullopt;
        }
        return GroundCheck(std::move(terrain), settings.tolerance, numbers);
    };
}

int runGroundCommand(const std::vector<std::string>& args, const ProgramFolder& programFolder,
                     const NumberText& numbers, std::ostream& out, std::ostream& err) {
    const auto arguments = CommandFolder::parse(args, "--ground", {}, programFolder, err);
    if (!arguments) {
        return 2;
    }
    FolderTerrain terrain(arguments->folder, groundSettingsOf(arguments->folder, numbers, err));
    TerrainData& data = terrain.data;
    if (!data.hasTerrain()) {
        err << "terralevel: no terrain tiles (.hgt) in " << data.tileFolder().string() << "\n";
        return 3;
    }
    const auto read = CommandFolder::readAreas(arguments->folder, numbers, err);
    if (!read) {
        return 3;
    }
    const AreaDocument& document = *read;
    out << GroundTable::header << "\n";
    bool whole = true;
    for (const GroundTable::Row& row : GroundTable::rows(document, data, numbers)) {
        out << GroundTable::line(row) << "\n";
        whole = whole && row.ground.coverage == GroundSurvey::Coverage::Covered;
    }
    for (const std::string& refusal : data.refusals()) {
        err << "terralevel: terrain tile refused: " << refusal << "\n";
    }
    if (document.failure) {
        err << "terralevel: " << document.failure->description() << "\n";
        return 3;
    }
    return whole ? 0 : 1;
}

}  // namespace tl
