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

QString folderOf(const std::filesystem::path& folder) {
    return QString::fromStdU16String(folder.u16string());
}

}  // namespace

std::optional<std::filesystem::path> QtFileChooser::fileToOpen(
    std::string_view title, std::string_view filter, const std::filesystem::path& folder) {
    return chosen(QFileDialog::getOpenFileName(parent_, toQString(title), folderOf(folder),
                                               toQString(filter)));
}

std::optional<FileChooser::Saved> QtFileChooser::fileToSave(std::string_view title,
                                                            std::string_view filter,
                                                            const std::filesystem::path& folder) {
    QString kind;
    const auto file = chosen(QFileDialog::getSaveFileName(
        parent_, toQString(title), folderOf(folder), toQString(filter), &kind));
    if (!file) {
        return std::nullopt;
    }
    return Saved{*file, toLocalText(kind)};
}

}  // namespace tl
