#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/import_prompts.h"

namespace tl::test {

// Answers the import's questions with `field` and `elevation` (none: the user cancels) and
// records what was asked.
class FakeImportPrompts : public ImportPrompts {
public:
    std::optional<std::size_t> field;
    std::optional<std::string> elevation;

    std::vector<std::string> fieldPrompts;
    std::vector<std::vector<std::string>> fieldEntries;
    std::vector<std::string> elevationPrompts;  // "prompt [initial]"

    std::optional<std::size_t> chooseField(std::string_view prompt,
                                           const std::vector<std::string>& entries) override {
        fieldPrompts.emplace_back(prompt);
        fieldEntries.push_back(entries);
        return field;
    }
    std::optional<std::string> askElevation(std::string_view prompt,
                                            std::string_view initial) override {
        elevationPrompts.push_back(std::string(prompt) + " [" + std::string(initial) + "]");
        return elevation;
    }
};

}  // namespace tl::test
