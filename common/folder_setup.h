#pragma once

#include <filesystem>

namespace tl {

// Lays out a data folder that is not the program's own: a missing folder is made with the default
// flatten.ini and an empty Tilebound.dat, and the map's drag pointer is copied in when it is
// missing. The shipped files come from the resource folder (share/terralevel beside the program's
// folder, or the program's folder itself); a default that is not shipped is left out.
class FolderSetup {
public:
    static constexpr const char* settingsName = "flatten.ini";
    static constexpr const char* listName = "Tilebound.dat";
    static constexpr const char* pointerName = "h_move.cur";

    explicit FolderSetup(std::filesystem::path programFolder);

    // Returns true when the folder was made now. Throws Failure naming the folder or file that
    // could not be made.
    bool prepare(const std::filesystem::path& folder) const;

    // Where a shipped file is found; none when it is not shipped.
    std::filesystem::path shipped(const char* name) const;

private:
    void copyShipped(const char* name, const std::filesystem::path& folder) const;

    std::filesystem::path programFolder_;
};

}  // namespace tl
