#pragma once

#include "common/folder_access.h"

namespace tl {

// The environment and the file permissions of this process.
class SystemFolderAccess : public FolderAccess {
public:
    std::optional<std::string> environment(const std::string& name) const override;
    bool writable(const std::filesystem::path& folder) const override;
};

}  // namespace tl
