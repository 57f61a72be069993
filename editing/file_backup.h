#pragma once

#include <ctime>
#include <filesystem>

namespace tl {

// A copy of a data file kept before it is changed: "<folder>/flatten-YYYYMMDD-HHMMSS.txt" for
// flatten.txt, with "-2", "-3", ... before the extension when that name is taken.
class FileBackup {
public:
    // Copies the file into the folder (created when missing) under the name for the given local
    // time, and returns the copy's path; an empty path when there is no file to copy.
    static std::filesystem::path save(const std::filesystem::path& file,
                                      const std::filesystem::path& folder, const std::tm& when);

    // The copy's name for the given time and number (1 for the first, without a suffix).
    static std::string name(const std::filesystem::path& file, const std::tm& when, int number);
};

}  // namespace tl
