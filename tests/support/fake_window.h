#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/window.h"

namespace tl::test {

// Records what the program shows: texts by control name, check marks, visibility, the caption,
// every message box and beep.
class FakeWindow : public Window {
public:
    void setText(std::string_view control, std::string_view text) override;
    std::string text(std::string_view control) const override;
    void setVisible(std::string_view control, bool visible) override;
    void setEnabled(std::string_view control, bool enabled) override;
    void setChecked(std::string_view menuEntry, bool checked) override;
    void setCaption(std::string_view caption) override { caption_ = caption; }
    // What the window shows, for the tests' checks.
    bool isVisible(std::string_view control) const;
    bool isChecked(std::string_view menuEntry) const;
    bool isEnabled(std::string_view control) const;
    std::string caption() const { return caption_; }
    void showMessage(std::string_view text) override;
    // The link box: its text while it is open, empty when closed. Every one opened is also in
    // linkMessages.
    void showLinkMessage(std::string_view text) override;
    void closeLinkMessage() override { linkMessage.clear(); }
    // Records the question and answers with `answer`.
    bool ask(std::string_view text, std::string_view accept, std::string_view reject,
             Default button) override;
    void setStatus(StatusLine line, std::string_view text) override;
    std::string status(StatusLine line) const;
    void beep() override { ++beeps; }
    void show() override;
    void unload() override { ++unloads; }

    std::vector<std::string> messages;
    std::string linkMessage;
    std::vector<std::string> linkMessages;
    // Every question, as its text, then "[accept|reject]" with "*" before the default button.
    std::vector<std::string> questions;
    bool answer = true;
    // Every text set, in order, as "control=text".
    std::vector<std::string> textLog;
    int beeps = 0;
    int shows = 0;
    int unloads = 0;
    // Runs when the window is shown (the load handler) and when a message box opens.
    std::function<void()> onShow;
    std::function<void(const std::string&)> onMessage;

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::set<std::string, std::less<>> hidden_;
    std::set<std::string, std::less<>> checked_;
    std::set<std::string, std::less<>> disabled_;
    std::map<StatusLine, std::string> status_;
    std::string caption_;
};

}  // namespace tl::test
