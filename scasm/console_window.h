#pragma once

#include <ostream>

#include "core/window.h"

namespace tl {

// The window of a build run from the command line: messages go to a stream as plain text, with
// CR LF turned into line ends; everything else does nothing.
class ConsoleWindow : public Window {
public:
    explicit ConsoleWindow(std::ostream& out) : out_(out) {}

    void setText(std::string_view, std::string_view) override {}
    std::string text(std::string_view) const override { return {}; }
    void setVisible(std::string_view, bool) override {}
    void setEnabled(std::string_view, bool) override {}
    void setChecked(std::string_view, bool) override {}
    void setCaption(std::string_view) override {}
    void showMessage(std::string_view text) override;
    // Nobody answers on a console: the question is shown and the answer is no.
    bool ask(std::string_view text, std::string_view, std::string_view, Default) override {
        showMessage(text);
        return false;
    }
    void showLinkMessage(std::string_view text) override { showMessage(text); }
    void closeLinkMessage() override {}
    void setStatus(StatusLine, std::string_view) override {}
    void beep() override {}
    void show() override {}
    void unload() override {}

private:
    std::ostream& out_;
};

}  // namespace tl
