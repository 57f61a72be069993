#pragma once

#include <QPointer>
#include <QWidget>

#include "core/import_prompts.h"

namespace tl {

// The import's questions as Qt dialogs over the main window, titled "Terralevel". Once the window
// is gone, every question counts as cancelled.
class QtImportPrompts : public ImportPrompts {
public:
    explicit QtImportPrompts(QWidget* parent) : parent_(parent) {}

    std::optional<std::size_t> chooseField(std::string_view prompt,
                                           const std::vector<std::string>& entries) override;
    std::optional<std::string> askElevation(std::string_view prompt,
                                            std::string_view initial) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace tl
