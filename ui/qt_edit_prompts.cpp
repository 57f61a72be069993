#include "ui/qt_edit_prompts.h"

#include <QCursor>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

#include "ui/qt_convert.h"

namespace tl {

int QtEditPrompts::choose(const std::vector<std::string>& entries) {
    if (map_.isNull()) {
        return -1;
    }
    QMenu menu(map_);
    for (const std::string& entry : entries) {
        menu.addAction(toQString(entry));
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen == nullptr ? -1 : static_cast<int>(menu.actions().indexOf(chosen));
}

std::optional<std::string> QtEditPrompts::askText(std::string_view prompt,
                                                  std::string_view initial) {
    if (map_.isNull()) {
        return std::nullopt;
    }
    bool ok = false;
    const QString text = QInputDialog::getText(map_, "Terralevel", toQString(prompt),
                                               QLineEdit::Normal, toQString(initial), &ok);
    if (!ok) {
        return std::nullopt;
    }
    return toLocalText(text);
}

bool QtEditPrompts::confirm(std::string_view question) {
    if (map_.isNull()) {
        return false;
    }
    QMessageBox box(QMessageBox::NoIcon, "Terralevel", toQString(question),
                    QMessageBox::Yes | QMessageBox::No, map_);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtEditPrompts::showSelection(std::string_view text) {
    if (!map_.isNull()) {
        map_->setToolTip(toQString(text));
    }
}

}  // namespace tl
