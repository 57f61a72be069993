#include "common/system_folder_access.h"

#include <cstdlib>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tl {

std::optional<std::string> SystemFolderAccess::environment(const std::string& name) const {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

bool SystemFolderAccess::writable(const std::filesystem::path& folder) const {
#ifdef _WIN32
    return _waccess(folder.c_str(), 2) == 0;
#else
    // Also false on a file system mounted read-only, even for root.
    return access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

}  // namespace tl
