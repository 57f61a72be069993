#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/file_chooser.h"

namespace tl::test {

// Answers every dialog with `answer` (nothing: the user cancels) and records what was asked.
class FakeFileChooser : public FileChooser {
public:
    struct Question {
        std::string kind;  // "open" or "save"
        std::string title;
        std::string filter;
    };

    std::optional<std::filesystem::path> fileToOpen(std::string_view title,
                                                    std::string_view filter) override {
        questions.push_back({"open", std::string(title), std::string(filter)});
        return answer;
    }
    std::optional<std::filesystem::path> fileToSave(std::string_view title,
                                                    std::string_view filter) override {
        questions.push_back({"save", std::string(title), std::string(filter)});
        return answer;
    }

    std::optional<std::filesystem::path> answer;
    std::vector<Question> questions;
};

}  // namespace tl::test
