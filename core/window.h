#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tl {

// The main window as the program logic sees it: controls and menu entries reached by the names of
// core/control_names.h ("lblLat", "txtArea", "mnuGridLod(8)", ...). Texts are in the local 8-bit
// encoding. The program writes what the window shows; of what it shows, only the texts the user
// types can be read back, so that the window never serves as the program's state.
class Window {
public:
    virtual ~Window() = default;

    // Text of a label, text box or button; read back for the text boxes the user types in.
    virtual void setText(std::string_view control, std::string_view text) = 0;
    virtual std::string text(std::string_view control) const = 0;

    virtual void setVisible(std::string_view control, bool visible) = 0;
    // A disabled label is shown greyed: what it shows is not current.
    virtual void setEnabled(std::string_view control, bool enabled) = 0;

    // Check marks of menu entries.
    virtual void setChecked(std::string_view menuEntry, bool checked) = 0;

    virtual void setCaption(std::string_view caption) = 0;

    // A modal box: OK only, no icon, title "Terralevel". Returns when the user has closed it.
    virtual void showMessage(std::string_view text) = 0;

    // A box about the simulator link that leaves the program running: OK only, no icon, title
    // "Terralevel". It replaces the one open, if any; closeLinkMessage closes it.
    virtual void showLinkMessage(std::string_view text) = 0;
    virtual void closeLinkMessage() = 0;

    // Which button of a question Enter presses.
    enum class Default : std::uint8_t { Accept, Reject };

    // A modal question with two buttons, no icon, title "Terralevel": true when the user pressed
    // `accept`, false for `reject` or when the box was closed otherwise.
    virtual bool ask(std::string_view text, std::string_view accept, std::string_view reject,
                     Default button) = 0;

    // The lines below the designed form: what the areas hold, and the last command's outcome.
    enum class StatusLine : std::uint8_t { Areas, Notice };
    virtual void setStatus(StatusLine line, std::string_view text) = 0;

    virtual void beep() = 0;

    // Shows the window without waiting for it to be closed; loading it runs its load handler.
    virtual void show() = 0;
    // Closes the window and releases its controls.
    virtual void unload() = 0;
};

}  // namespace tl
