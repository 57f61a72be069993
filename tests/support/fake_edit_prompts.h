#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/edit_prompts.h"

namespace tl::test {

// Answers the edit prompts from queues (none chosen, cancelled and No when a queue is empty) and
// records what was asked and shown.
class FakeEditPrompts : public EditPrompts {
public:
    std::deque<int> choices;
    std::deque<std::optional<std::string>> texts;
    std::deque<bool> answers;

    std::vector<std::vector<std::string>> menus;
    std::vector<std::string> prompts;
    std::vector<std::string> questions;
    std::string selection;

    int choose(const std::vector<std::string>& entries) override {
        menus.push_back(entries);
        return next(choices, -1);
    }
    std::optional<std::string> askText(std::string_view prompt, std::string_view initial) override {
        prompts.push_back(std::string(prompt) + " [" + std::string(initial) + "]");
        return next(texts, std::optional<std::string>());
    }
    bool confirm(std::string_view question) override {
        questions.emplace_back(question);
        return next(answers, false);
    }
    void showSelection(std::string_view text) override { selection = text; }

private:
    template <typename T>
    static T next(std::deque<T>& queue, T none) {
        if (queue.empty()) {
            return none;
        }
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

}  // namespace tl::test
