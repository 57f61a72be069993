#include "ui/qt_import_prompts.h"

#include <QInputDialog>
#include <QStringList>

#include "ui/qt_convert.h"

namespace tl {

std::optional<std::size_t> QtImportPrompts::chooseField(std::string_view prompt,
                                                        const std::vector<std::string>& entries) {
    if (parent_.isNull() || entries.empty()) {
        return std::nullopt;
    }
    QStringList items;
    for (const std::string& entry : entries) {
        items.append(toQString(entry));
    }
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(parent_, "Terralevel", toQString(prompt), items, 0, false, &ok);
    const auto index = items.indexOf(chosen);
    if (!ok || index < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index);
}

}  // namespace tl
