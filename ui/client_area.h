#pragma once

#include <QWidget>

#include "core/window.h"

class QLabel;
class QScrollArea;

namespace tl {

class FormWidget;

// The window's client area: the designed form, in a view that scrolls only when the screen is too
// low for it, and below it the status lines, as wide as the form.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent);

    // The designed form, parent of the controls.
    FormWidget& form() { return *form_; }

    // Shows the form whole when `height` pixels hold it, else a view of that height that scrolls.
    void fitFormInto(int height);
    // Pixels the status lines take below the form.
    int statusHeight() const;

    void setStatus(Window::StatusLine line, const QString& text);
    QString status(Window::StatusLine line) const;

private:
    QLabel& statusLabel(Window::StatusLine line) const;

    FormWidget* form_;
    QScrollArea* view_;
    QLabel* areas_;
    QLabel* notice_;
};

}  // namespace tl
