#pragma once

#include <QPointer>
#include <QWidget>

#include "core/edit_prompts.h"

namespace tl {

// The area editing's questions as Qt dialogs over the map, titled "Terralevel", and the selected
// area as the map's tooltip. Once the map is gone, nothing is asked and nothing is chosen.
class QtEditPrompts : public EditPrompts {
public:
    explicit QtEditPrompts(QWidget& map) : map_(&map) {}

    int choose(const std::vector<std::string>& entries) override;
    std::optional<std::string> askText(std::string_view prompt, std::string_view initial) override;
    bool confirm(std::string_view question) override;
    void showSelection(std::string_view text) override;

private:
    QPointer<QWidget> map_;
};

}  // namespace tl
