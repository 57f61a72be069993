#pragma once

#include <ctime>
#include <filesystem>
#include <optional>

namespace tl {

// Keeps a file that is about to go or to change: a copy in the folder "backups" beside it, as
// "<stem>-YYYYMMDD-HHMMSS<extension>" with "-2", "-3" ... added when that name is taken. The copy
// is on the disk, with its folder entry, before the file is removed or changed, so that a failure
// or a kill at any point leaves the file in place or its copy in the folder; nothing there is
// overwritten.
class FileBackup {
public:
    static constexpr const char* folderName = "backups";

    // The copy's path, or nothing when there is no file to keep. A failure (the folder cannot be
    // made or written, the disk is full) is thrown as tl::Failure naming the file, and leaves the
    // file where it was and no copy.
    static std::optional<std::filesystem::path> keep(const std::filesystem::path& file,
                                                     const std::tm& localTime);

    // As keep, but the file stays where it is: the copy before its first change.
    static std::optional<std::filesystem::path> copy(const std::filesystem::path& file,
                                                     const std::tm& localTime);

    // The local time now, to stamp a copy with.
    static std::tm localNow();
};

}  // namespace tl
