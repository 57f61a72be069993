#include "scasm/command_folder.h"

#include <algorithm>

#include "areas/file_names.h"
#include "common/failure.h"

namespace tl {

std::optional<AreaDocument> CommandFolder::readAreas(const std::filesystem::path& folder,
                                                     const NumberText& numbers, std::ostream& err) {
    try {
        return AreaDocument::read(folder / files::areaFile, numbers);
    } catch (const Failure& failure) {
        err << "terralevel: " << failure.description() << "\n";
        return std::nullopt;
    }
}

bool CommandFolder::Arguments::has(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<CommandFolder::Arguments> CommandFolder::parse(const std::vector<std::string>& args,
                                                             const std::string& option,
                                                             const std::vector<std::string>& flags,
                                                             const ProgramFolder& programFolder,
                                                             std::ostream& err) {
    Arguments arguments;
    std::optional<std::filesystem::path> folder;
    for (const std::string& arg : args) {
        if (arg == option) {
            continue;
        }
        if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
            arguments.flags.push_back(arg);
        } else if (arg.size() > 1 && arg.front() == '-') {
            usageError(err, "unknown option '" + arg + "'");
            return std::nullopt;
        } else if (folder) {
            usageError(err, "more than one folder given: '" + arg + "'");
            return std::nullopt;
        } else {
            folder = arg;
        }
    }
    std::error_code error;
    arguments.folder = std::filesystem::absolute(folder.value_or(programFolder.path()), error);
    if (error || !std::filesystem::is_directory(arguments.folder, error)) {
        usageError(err, "no such folder: '" + folder.value_or(programFolder.path()).string() + "'");
        return std::nullopt;
    }
    return arguments;
}

int CommandFolder::usageError(std::ostream& err, const std::string& problem) {
    err << "terralevel: " << problem << "\nTry 'terralevel --help'.\n";
    return 2;
}

}  // namespace tl
