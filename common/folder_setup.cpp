#include "common/folder_setup.h"

#include "common/default_settings.h"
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
    TextFile::replaceText(folder / name, TextFile::readAll(from));
}

bool FolderSetup::holdsNone(const std::filesystem::path& folder) {
    for (const char* name : {settingsName, listName, areaFileName, lwmFileName}) {
        if (TextFile::exists(folder / name)) {
            return false;
        }
    }
    return true;
}

void FolderSetup::writeDefaults(const std::filesystem::path& folder) {
    TextFile::replaceText(folder / settingsName, defaultSettingsText());
    TextFile::replaceText(folder / listName, "");
}

bool FolderSetup::prepare(const std::filesystem::path& folder) const {
    std::error_code error;
    const bool made = std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        throw Failure(FailureCode::PathFileAccess, folder.string());
    }
    if (made) {
        writeDefaults(folder);
    }
    if (!TextFile::exists(folder / pointerName)) {
        copyShipped(pointerName, folder);
    }
    return made;
}

}  // namespace tl
