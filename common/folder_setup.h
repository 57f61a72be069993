#pragma once

#include <filesystem>

namespace tl {

// Lays out a data folder that is not the program's own: a missing folder is made with the default
// flatten.ini (built into the program) and an empty Tilebound.dat, and the map's drag pointer is
// copied in when it is missing. The pointer comes from the resource folder (share/terralevel
// beside the program's folder, or the program's folder itself); when it is not shipped it is
// left out.
class FolderSetup {
public:
    static constexpr const char* settingsName = "flatten.ini";
    static constexpr const char* listName = "Tilebound.dat";
    static constexpr const char* pointerName = "h_move.cur";
    // The files the user's work lives in, besides the two defaults.
    static constexpr const char* areaFileName = "flatten.txt";
    static constexpr const char* lwmFileName = "bgl-asm.txt";

    // Whether `folder` holds none of the program's files: a first start there.
    static bool holdsNone(const std::filesystem::path& folder);
    // Writes the default flatten.ini and an empty Tilebound.dat into `folder`, each written aside,
    // synced and renamed. Throws Failure naming the file that could not be written.
    static void writeDefaults(const std::filesystem::path& folder);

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
