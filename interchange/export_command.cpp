#include "interchange/export_command.h"

#include "areas/file_names.h"
#include "interchange/area_export.h"
#include "interchange/command_arguments.h"

namespace tl {

int runExportCommand(const std::vector<std::string>& args, const ProgramFolder& programFolder,
                     const NumberText& numbers, std::ostream& out, std::ostream& err,
                     const std::function<int(const std::string&)>& usageError) {
    return CommandArguments::run(
        args, programFolder, false, err, usageError, [&](const CommandArguments& arguments) {
            const AreaExport::Outcome outcome =
                AreaExport::run(arguments.folder / files::areaFile, arguments.file, numbers);
            for (const std::string& warning : outcome.warnings) {
                err << "terralevel: " << warning << "\n";
            }
            out << outcome.areas << (outcome.areas == 1 ? " area" : " areas") << " written to "
                << arguments.file.string() << "\n";
            return 0;
        });
}

}  // namespace tl
