#include "interchange/command_arguments.h"

#include <system_error>

#include "common/failure.h"
#include "interchange/interchange_error.h"
#include "interchange/interchange_format.h"
#include "interchange/plain_number.h"

namespace tl {

std::optional<CommandArguments> CommandArguments::read(const std::vector<std::string>& args,
                                                       const ProgramFolder& programFolder,
                                                       bool importing, std::string& problem) {
    const std::string& option = args.front();
    std::vector<std::string> positional;
    CommandArguments result;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (importing && arg == "--name-field") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                problem = "--name-field needs the name of a field";
                return std::nullopt;
            }
            result.nameField = args[++i];
        } else if (importing && arg == "--elevation" && i + 1 < args.size() &&
                   args[i + 1] == "ground") {
            result.groundElevation = true;
            ++i;
        } else if (importing && arg == "--elevation") {
            const auto value =
                i + 1 < args.size() ? plainNumber(args[i + 1]) : std::optional<double>();
            if (!value) {
                problem = "--elevation needs a number of metres";
                return std::nullopt;
            }
            result.elevation = value;
            ++i;
        } else if (arg.size() > 1 && arg.front() == '-') {
            problem = "unknown option '" + arg + "'";
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.empty()) {
        problem = option + " needs a file name";
        return std::nullopt;
    }
    if (positional.size() > 2) {
        problem = "more than one folder given: '" + positional[2] + "'";
        return std::nullopt;
    }
    result.file = positional[0];
    try {
        requireInterchangeFormat(result.file,
                                 importing ? InterchangeUse::Import : InterchangeUse::Export);
    } catch (const InterchangeError& error) {
        problem = error.what();
        return std::nullopt;
    }
    const std::filesystem::path folder =
        positional.size() == 2 ? std::filesystem::path(positional[1]) : programFolder.path();
    std::error_code error;
    result.folder = std::filesystem::absolute(folder, error);
    if (error || !std::filesystem::is_directory(result.folder, error)) {
        problem = "no such folder: '" + folder.string() + "'";
        return std::nullopt;
    }
    return result;
}

int CommandArguments::run(const std::vector<std::string>& args, const ProgramFolder& programFolder,
                          bool importing, std::ostream& err,
                          const std::function<int(const std::string&)>& usageError,
                          const std::function<int(const CommandArguments&)>& command) {
    std::string problem;
    const auto arguments = read(args, programFolder, importing, problem);
    if (!arguments) {
        return usageError(problem);
    }
    try {
        return command(*arguments);
    } catch (const InterchangeError& error) {
        err << "terralevel: " << error.what() << "\n";
    } catch (const Failure& failure) {
        err << "terralevel: " << failure.description() << "\n";
    }
    return 1;
}

}  // namespace tl
