#pragma once

#include <QString>
#include <string_view>

#include "core/window.h"

class QMessageBox;
class QWidget;

namespace tl {

// Terralevel's message box: modal, OK only, no icon, titled "Terralevel".
class MessageBox {
public:
    // Returns when the user has closed the box.
    static void show(QWidget* parent, std::string_view text);
    // The same box, open without waiting; it deletes itself when closed.
    static QMessageBox* open(QWidget* parent, std::string_view text);
    // The same box with the buttons `accept` and `reject` in place of OK; true when `accept` was
    // pressed. Escape and closing the box are `reject`; Enter presses the default button.
    static bool ask(QWidget* parent, std::string_view text, std::string_view accept,
                    std::string_view reject, Window::Default button);

    // The text as shown: CR LF line ends become plain line breaks, nothing is read as markup.
    static QString displayText(std::string_view text);
};

}  // namespace tl
