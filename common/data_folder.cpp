#include "common/data_folder.h"

#include <algorithm>

namespace tl {

#ifndef _WIN32
namespace {

bool under(const std::filesystem::path& folder, const std::filesystem::path& root) {
    const auto [rootEnd, unused] =
        std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
    return rootEnd == root.end();
}

}  // namespace
#endif

DataFolder::Choice DataFolder::choose(const std::optional<std::filesystem::path>& given,
                                      const std::filesystem::path& programFolder) const {
    if (given) {
        return {std::filesystem::absolute(*given), Origin::Given};
    }
    if (const auto named = access_.environment(environmentName)) {
        return {std::filesystem::absolute(*named), Origin::Given};
    }
    if (programFolderServes(programFolder)) {
        return {programFolder, Origin::Program};
    }
    if (const auto user = perUser()) {
        return {*user, Origin::PerUser};
    }
    // Nowhere else to go: the files are tried beside the program, and each failure reported.
    return {programFolder, Origin::Program};
}

std::optional<std::filesystem::path> DataFolder::perUser() const {
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (const auto data = access_.environment("XDG_DATA_HOME");
        data && std::filesystem::path(*data).is_absolute()) {
        return std::filesystem::path(*data) / userFolderName;
    }
    if (const auto home = access_.environment("HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / userFolderName;
    }
    return std::nullopt;
}

bool DataFolder::programFolderServes(
    [[maybe_unused]] const std::filesystem::path& programFolder) const {
#ifdef _WIN32
    return true;
#else
    // A program under /usr was installed by the package manager: its folder is never written,
    // even by root.
    return !under(programFolder, "/usr") && access_.writable(programFolder);
#endif
}

}  // namespace tl
