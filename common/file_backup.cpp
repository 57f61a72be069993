#include "common/file_backup.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "common/failure.h"
#include "common/text_file.h"

namespace tl {

namespace {

std::string stamp(const std::tm& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", time.tm_year + 1900,
                  time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return text;
}

// The first name of the series that is not taken yet.
std::filesystem::path freeName(const std::filesystem::path& folder, const std::string& base,
                               const std::string& extension) {
    std::filesystem::path name = folder / (base + extension);
    for (int number = 2; std::filesystem::exists(name) || std::filesystem::is_symlink(name);
         ++number) {
        name = folder / (base + "-" + std::to_string(number) + extension);
    }
    return name;
}

}  // namespace

std::optional<std::filesystem::path> FileBackup::keep(const std::filesystem::path& file,
                                                      const std::tm& localTime) {
    const auto kept = copy(file, localTime);
    if (!kept) {
        return std::nullopt;
    }
    if (!TextFile::remove(file)) {
        // The copy stays: a file kept twice loses nothing.
        throw Failure::aboutFile(FailureCode::PathFileAccess, file.filename().string(),
                                 "cannot be removed");
    }
    TextFile::syncFolder(file.parent_path().empty() ? "." : file.parent_path());
    return kept;
}

std::optional<std::filesystem::path> FileBackup::copy(const std::filesystem::path& file,
                                                      const std::tm& localTime) {
    if (!TextFile::exists(file)) {
        return std::nullopt;
    }
    const std::filesystem::path home = file.parent_path().empty() ? "." : file.parent_path();
    const std::filesystem::path folder = home / folderName;
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        throw Failure::aboutFile(FailureCode::PathFileAccess, folderName, "not a folder");
    }
    if (std::filesystem::create_directory(folder, error)) {
        TextFile::syncFolder(home);
    } else if (error) {
        throw Failure::aboutFile(FailureCode::PathFileAccess, folderName, error.message());
    }
    const std::string contents = TextFile::readAll(file);
    const auto kept =
        freeName(folder, file.stem().string() + "-" + stamp(localTime), file.extension().string());
    TextFile::createNew(kept, contents);
    TextFile::syncFolder(folder);
    return kept;
}

std::tm FileBackup::localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

}  // namespace tl
