#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tl {

// The window system's dialogs that let the user choose a file, opening in `folder`. Both return
// nothing when the user cancels. `filter` lists the kinds of file offered, one
// "Name (*.ext *.ext)" per kind, separated by ";;".
class FileChooser {
public:
    // The file to write, as typed, and the kind of file chosen with it: one entry of the filter.
    struct Saved {
        std::filesystem::path file;
        std::string kind;
    };

    virtual ~FileChooser() = default;

    virtual std::optional<std::filesystem::path> fileToOpen(
        std::string_view title, std::string_view filter, const std::filesystem::path& folder) = 0;
    virtual std::optional<Saved> fileToSave(std::string_view title, std::string_view filter,
                                            const std::filesystem::path& folder) = 0;
};

}  // namespace tl
