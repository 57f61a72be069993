#pragma once

#include <QPointer>
#include <QWidget>

#include "core/edit_prompts.h"
#include "core/import_prompts.h"

namespace tl {

// The import's questions as Qt dialogs over the main window, titled "Terralevel"; the elevation is
// typed in the text question of `text`. Once the window is gone, the field counts as cancelled.
class QtImportPrompts : public ImportPrompts {
public:
    QtImportPrompts(QWidget* parent, EditPrompts& text) : parent_(parent), text_(text) {}

    std::optional<std::size_t> chooseField(std::string_view prompt,
                                           const std::vector<std::string>& entries) override;
    std::optional<std::string> askElevation(std::string_view prompt,
                                            std::string_view initial) override {
        return text_.askText(prompt, initial);
    }

private:
    QPointer<QWidget> parent_;
    EditPrompts& text_;
};

}  // namespace tl
