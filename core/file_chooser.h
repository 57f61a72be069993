#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tl {

// The window system's dialogs that let the user choose a file. Both return nothing when the user
// cancels. `filter` lists the kinds of file offered, one "Name (*.ext *.ext)" per kind, separated
// by ";;".
class FileChooser {
public:
    virtual ~FileChooser() = default;

    virtual std::optional<std::filesystem::path> fileToOpen(std::string_view title,
                                                            std::string_view filter) = 0;
    virtual std::optional<std::filesystem::path> fileToSave(std::string_view title,
                                                            std::string_view filter) = 0;
};

}  // namespace tl
