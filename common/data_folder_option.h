#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/folder_access.h"

namespace tl {

// The data folder of a start of Terralevel or Tilebound: `--folder DIR` (or `--folder=DIR`) is
// taken out of the arguments and the folder chosen (DataFolder); one that is not the program's own
// is laid out (FolderSetup), unless the arguments only ask for text (--help, -h, --version).
class DataFolderOption {
public:
    struct Outcome {
        std::filesystem::path folder;
        // True when the folder was made by this start.
        bool made = false;
        // The exit status when the program is to end now: 2 for a wrong --folder, 1 for a folder
        // that could not be made. The problem is on `err`.
        std::optional<int> status;
    };

    // `program` names the program in error messages.
    static Outcome take(std::vector<std::string>& args, const std::filesystem::path& programFolder,
                        const FolderAccess& access, std::string_view program, std::ostream& err);
};

}  // namespace tl
