#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tl {

// What the choice of the data folder asks of the system: the environment and whether a folder may
// be written. The real one is SystemFolderAccess; tests use a fake.
class FolderAccess {
public:
    virtual ~FolderAccess() = default;

    // The value of an environment variable; none when it is unset or empty.
    virtual std::optional<std::string> environment(const std::string& name) const = 0;
    // True when this process may create files in the folder.
    virtual bool writable(const std::filesystem::path& folder) const = 0;
};

}  // namespace tl
