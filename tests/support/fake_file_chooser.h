#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/file_chooser.h"

namespace tl::test {

// Answers every dialog with `answer` (nothing: the user cancels), a save with the kind of file
// `kind` too, and records what was asked.
class FakeFileChooser : public FileChooser {
public:
    struct Question {
        std::string kind;  // "open" or "save"
        std::string title;
        std::string filter;
        std::filesystem::path folder;
    };

    std::optional<std::filesystem::path> fileToOpen(std::string_view title, std::string_view filter,
                                                    const std::filesystem::path& folder) override {
        questions.push_back({"open", std::string(title), std::string(filter), folder});
        return answer;
    }
    std::optional<Saved> fileToSave(std::string_view title, std::string_view filter,
                                    const std::filesystem::path& folder) override {
        questions.push_back({"save", std::string(title), std::string(filter), folder});
        if (!answer) {
            return std::nullopt;
        }
        return Saved{*answer, kind};
    }

    std::optional<std::filesystem::path> answer;
    std::string kind;
    std::vector<Question> questions;
};

}  // namespace tl::test
