#pragma once

#include "core/file_chooser.h"

class QWidget;

namespace tl {

// The file dialogs of Qt, over the main window.
class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget* parent) : parent_(parent) {}

    std::optional<std::filesystem::path> fileToOpen(std::string_view title, std::string_view filter,
                                                    const std::filesystem::path& folder) override;
    std::optional<Saved> fileToSave(std::string_view title, std::string_view filter,
                                    const std::filesystem::path& folder) override;

private:
    QWidget* parent_;
};

}  // namespace tl
