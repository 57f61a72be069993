#include "interchange/import_command.h"

#include "areas/file_names.h"
#include "interchange/area_import.h"
#include "interchange/command_arguments.h"
#include "interchange/ground_elevation.h"

namespace tl {

int runImportCommand(const std::vector<std::string>& args, const ProgramFolder& programFolder,
                     const NumberText& numbers, std::ostream& out, std::ostream& err,
                     const std::function<int(const std::string&)>& usageError,
                     const GroundSurveyMaker& terrain) {
    return CommandArguments::run(
        args, programFolder, true, err, usageError, [&](const CommandArguments& arguments) {
            const std::filesystem::path areaFile = arguments.folder / files::areaFile;
            ForeignFile file = AreaImport::readFile(arguments.file);
            if (arguments.groundElevation) {
                const auto survey = terrain ? terrain(arguments.folder) : nullptr;
                if (!survey) {
                    err << "terralevel: --elevation ground: no terrain tiles for "
                        << arguments.folder.string() << "\n";
                    return 1;
                }
                for (const std::string& warning : takeGroundElevations(file, *survey)) {
                    err << "terralevel: " << warning << "\n";
                }
            }
            const AreaImport::Outcome outcome = AreaImport::append(
                file, areaFile, numbers, {arguments.elevation, arguments.nameField});
            for (const std::string& warning : outcome.warnings) {
                err << "terralevel: " << warning << "\n";
            }
            for (const std::string& refusal : outcome.refusals) {
                err << "terralevel: not imported: " << refusal << "\n";
            }
            if (!arguments.elevation && AreaImport::lacksElevation(file)) {
                err << "terralevel: add --elevation M to give the areas that bring no elevation "
                       "one of M metres\n";
            }
            out << outcome.summary() << " into " << areaFile.string() << "\n";
            for (const std::string& note : outcome.notes()) {
                out << note << "\n";
            }
            return outcome.refusals.empty() ? 0 : 1;
        });
}

}  // namespace tl
