#pragma once

#include <filesystem>
#include <optional>

#include "common/folder_access.h"

namespace tl {

// The folder that holds the user's files (flatten.txt, flatten.ini, Tilebound.dat, the build's
// sources): the folder given on the command line or in TERRALEVEL_FOLDER; else the program's own
// folder, on Windows always and elsewhere when it may be written and is not an installed one under
// /usr; else the per-user data folder, $XDG_DATA_HOME/terralevel or ~/.local/share/terralevel.
class DataFolder {
public:
    static constexpr const char* environmentName = "TERRALEVEL_FOLDER";
    static constexpr const char* userFolderName = "terralevel";

    // How --help explains the choice.
    static constexpr const char* helpText =
        "The data folder is DIR of --folder, else TERRALEVEL_FOLDER, else the program's\n"
        "own folder when it may be written and is not under /usr (on Windows always), else\n"
        "$XDG_DATA_HOME/terralevel or ~/.local/share/terralevel, made at the first start with\n"
        "the default flatten.ini and an empty Tilebound.dat.\n";

    enum class Origin { Given, Program, PerUser };

    struct Choice {
        std::filesystem::path folder;
        Origin origin;
    };

    explicit DataFolder(const FolderAccess& access) : access_(access) {}

    // `given` is the folder named on the command line, if any; a relative one is taken from the
    // current folder.
    Choice choose(const std::optional<std::filesystem::path>& given,
                  const std::filesystem::path& programFolder) const;

    // The per-user data folder; none when neither XDG_DATA_HOME (absolute) nor HOME is set.
    std::optional<std::filesystem::path> perUser() const;

private:
    bool programFolderServes(const std::filesystem::path& programFolder) const;

    const FolderAccess& access_;
};

}  // namespace tl
