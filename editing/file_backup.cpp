#include "editing/file_backup.h"

#include <system_error>

#include "common/failure.h"
#include "common/text_file.h"

namespace tl {

std::string FileBackup::name(const std::filesystem::path& file, const std::tm& when, int number) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &when);
    std::string text = file.stem().string() + stamp;
    if (number > 1) {
        text += "-" + std::to_string(number);
    }
    return text + file.extension().string();
}

std::filesystem::path FileBackup::save(const std::filesystem::path& file,
                                       const std::filesystem::path& folder, const std::tm& when) {
    if (!TextFile::exists(file)) {
        return {};
    }
    const std::string text = TextFile::readAll(file);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw Failure(FailureCode::PathFileAccess, folder.filename().string());
    }
    std::filesystem::path copy;
    for (int number = 1; copy.empty() || std::filesystem::exists(copy); ++number) {
        copy = folder / name(file, when, number);
    }
    TextFile::replaceText(copy, text);
    return copy;
}

}  // namespace tl
