#include "common/data_folder_option.h"

#include <algorithm>

#include "common/data_folder.h"
#include "common/failure.h"
#include "common/folder_setup.h"

namespace tl {

namespace {

constexpr std::string_view option = "--folder";

DataFolderOption::Outcome missingFolder(std::string_view program, std::ostream& err) {
    err << program << ": --folder needs a folder\nTry '" << program << " --help'.\n";
    return {{}, false, 2};
}

}  // namespace

DataFolderOption::Outcome DataFolderOption::take(std::vector<std::string>& args,
                                                 const std::filesystem::path& programFolder,
                                                 const FolderAccess& access,
                                                 std::string_view program, std::ostream& err) {
    std::optional<std::filesystem::path> given;
    // Options end at "--"; what follows are names.
    const auto end = std::find(args.begin(), args.end(), "--");
    const auto found = std::find_if(args.begin(), end, [](const std::string& arg) {
        return arg == option || arg.rfind(std::string(option) + "=", 0) == 0;
    });
    if (found != end) {
        std::string value;
        auto last = found + 1;
        if (*found == option) {
            if (last == end) {
                return missingFolder(program, err);
            }
            value = *last++;
        } else {
            value = found->substr(option.size() + 1);
        }
        if (value.empty()) {
            return missingFolder(program, err);
        }
        given = value;
        args.erase(found, last);
    }

    const DataFolder::Choice choice = DataFolder(access).choose(given, programFolder);
    // Options that only print something leave the disk alone.
    const bool onlyPrints = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
        return arg == "--help" || arg == "-h" || arg == "--version";
    });
    if (choice.origin == DataFolder::Origin::Program || onlyPrints) {
        return {choice.folder, false, std::nullopt};
    }
    try {
        const bool made = FolderSetup(programFolder).prepare(choice.folder);
        return {choice.folder, made, std::nullopt};
    } catch (const Failure& f) {
        err << program << ": cannot use the folder " << choice.folder.string() << ": "
            << f.description() << "\n";
        return {choice.folder, false, 1};
    }
}

}  // namespace tl
