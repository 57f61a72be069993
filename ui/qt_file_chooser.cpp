#include "ui/qt_file_chooser.h"

#include <QFileDialog>
#include <QString>

#include "ui/qt_convert.h"

namespace tl {

namespace {

std::optional<std::filesystem::path> chosen(const QString& name) {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(name.toStdU16String());
}

}  // namespace

std::optional<std::filesystem::path> QtFileChooser::fileToOpen(std::string_view title,
                                                               std::string_view filter) {
    return chosen(
        QFileDialog::getOpenFileName(parent_, toQString(title), QString(), toQString(filter)));
}

std::optional<std::filesystem::path> QtFileChooser::fileToSave(std::string_view title,
                                                               std::string_view filter) {
    return chosen(
        QFileDialog::getSaveFileName(parent_, toQString(title), QString(), toQString(filter)));
}

}  // namespace tl
