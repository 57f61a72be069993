#include "program/program_command_line.h"

#include <algorithm>

#include "common/number_text.h"
#include "interchange/export_command.h"
#include "interchange/import_command.h"
#include "program/ground_command.h"
#include "scasm/batch_launcher.h"
#include "scasm/command_folder.h"
#include "scasm/command_line.h"
#include "scasm/decimal_mark.h"

namespace tl {

std::optional<int> runProgramCommandLine(const std::vector<std::string>& args,
                                         const ProgramFolder& folder, std::ostream& out,
                                         std::ostream& err) {
    const bool help = std::find(args.begin(), args.end(), "--help") != args.end() ||
                      std::find(args.begin(), args.end(), "-h") != args.end();
    if (args.empty() || help) {
        return runCommandLine(args, folder, out, err);
    }
    const auto usage = [&err](const std::string& problem) {
        return CommandFolder::usageError(err, problem);
    };
    const NumberText numbers(regionalDecimalMark());
    if (args.front() == "--export") {
        return runExportCommand(args, folder, numbers, out, err, usage);
    }
    if (args.front() == "--import") {
        return runImportCommand(args, folder, numbers, out, err, usage,
                                terrainOfFolders(numbers, err));
    }
    if (args.front() == "--ground") {
        return runGroundCommand(args, folder, numbers, out, err);
    }
    BatchLauncher launcher;
    return runCommandLine(args, folder, out, err, launcher, groundCheckOfFolders(numbers, err));
}

}  // namespace tl
