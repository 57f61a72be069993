#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "common/folder_access.h"

namespace tl::test {

// An environment and a set of writable folders of the test's choosing.
class FakeFolderAccess : public FolderAccess {
public:
    std::optional<std::string> environment(const std::string& name) const override {
        const auto found = variables.find(name);
        if (found == variables.end() || found->second.empty()) {
            return std::nullopt;
        }
        return found->second;
    }
    bool writable(const std::filesystem::path& folder) const override {
        return writableFolders.count(folder) != 0;
    }

    std::map<std::string, std::string> variables;
    std::set<std::filesystem::path> writableFolders;
};

}  // namespace tl::test
