#include "common/folder_setup.h"

#include "common/failure.h"
#include "common/text_file.h"

namespace tl {

FolderSetup::FolderSetup(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)) {}

std::filesystem::path FolderSetup::shipped(const char* name) const {
    for (const auto& folder :
         {programFolder_.parent_path() / "share" / "terralevel", programFolder_}) {
        if (TextFile::exists(folder / name)) {
            return folder / name;
        }
    }
    return {};
}

void FolderSetup::copyShipped(const char* name, const std::filesystem::path& folder) const {
    const std::filesystem::path from = shipped(name);
    if (from.empty()) {
        return;
    }
    // Written aside and renamed, so that a copy cut short never stands under the real name.
    const std::filesystem::path to = folder / name;
    std::filesystem::path part = to;
    part += ".part";
    TextFile::writeText(part, TextFile::readAll(from));
    std::error_code error;
    std::filesystem::rename(part, to, error);
    if (error) {
        TextFile::remove(part);
        throw Failure(FailureCode::PathFileAccess, to.string());
    }
}

bool FolderSetup::prepare(const std::filesystem::path& folder) const {
    std::error_code error;
    const bool made = std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        throw Failure(FailureCode::PathFileAccess, folder.string());
    }
    if (made) {
        copyShipped(settingsName, folder);
        TextFile::touch(folder / listName);
    }
    if (!TextFile::exists(folder / pointerName)) {
        copyShipped(pointerName, folder);
    }
    return made;
}

}  // namespace tl
