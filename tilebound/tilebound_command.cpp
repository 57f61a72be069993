#include "tilebound/tilebound_command.h"

#include <algorithm>

#include "common/data_folder.h"
#include "common/text_file.h"
#include "common/version_text.h"
#include "tilebound/command_line_text.h"
#include "tilebound/tilebound.h"

namespace tl {

const char* TileboundCommand::helpText() {
    return "Usage: tilebound [--folder DIR] [--] FILE...\n"
           "       tilebound --help | --version\n"
           "\n"
           "Appends the name and the bounds of each scenery (BGL) file to Tilebound.dat in the "
           "data\n"
           "folder, where Terralevel reads them at its start.\n"
           "\n"
           "A FILE is found in the data folder first, else as a path (absolute, or relative to "
           "the\n"
           "current folder); the record keeps the file's own name. The arguments are first taken\n"
           "together as one name, blanks included; when no file of that name exists, each "
           "argument\n"
           "is a file of its own.\n"
           "\n"
           "  --folder DIR  Keep Tilebound.dat, and Terralevel's files, in DIR, made when it is\n"
           "                missing.\n"
           "  --            What follows are files, even when they start with \"--\".\n"
           "  --help, -h    Show this help.\n"
           "  --version     Show the release.\n"
           "\n"
           "Exit status: 0 when every file was listed; 1 when a file could not be read or\n"
           "Tilebound.dat could not be written (the other files are still listed); 2 for a wrong\n"
           "command line (no file, an unknown option, a name with a line break or starting with a\n"
           "blank). Problems are reported on standard error.\n"
           "\n";
}

TileboundCommand::Target TileboundCommand::resolve(std::string_view name,
                                                   const std::filesystem::path& folder,
                                                   const std::filesystem::path& current) {
    const std::filesystem::path inFolder = Tilebound::fileIn(folder, name);
    const std::filesystem::path path{std::string(name)};
    if (path.is_absolute()) {
        return {path, path.filename().string()};
    }
    if (!TextFile::exists(inFolder) && TextFile::exists(current / path)) {
        return {current / path, path.filename().string()};
    }
    // Also where a missing file is looked for, so that the failure names the data folder.
    return {inFolder, std::string(name)};
}

int TileboundCommand::run(const std::vector<std::string>& args, std::string_view text,
                          const std::filesystem::path& folder, const std::filesystem::path& current,
                          const NumberText& numbers, std::ostream& out, std::ostream& err) {
    auto first = args.begin();
    std::string names(text);
    if (first != args.end()) {
        if (*first == "--help" || *first == "-h") {
            out << helpText() << DataFolder::helpText;
            return Tilebound::done;
        }
        if (*first == "--version") {
            out << versionLine("tilebound");
            return Tilebound::done;
        }
        if (*first == "--") {
            names = CommandLineText::join(++first, args.end());
        } else if (first->rfind("--", 0) == 0) {
            err << "tilebound: unknown option '" << *first << "'\nTry 'tilebound --help'.\n";
            return Tilebound::badCommandLine;
        }
    }
    if (names.empty()) {
        return Tilebound::run(names, folder, numbers, err);
    }
    const Target whole = resolve(names, folder, current);
    if (args.end() - first <= 1 || TextFile::exists(whole.file)) {
        return Tilebound::add(whole.file, whole.name, folder, numbers, err);
    }
    int status = Tilebound::done;
    for (auto arg = first; arg != args.end(); ++arg) {
        const Target target = resolve(*arg, folder, current);
        status = std::max(status, Tilebound::add(target.file, target.name, folder, numbers, err));
    }
    return status;
}

}  // namespace tl
