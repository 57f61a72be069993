#include "tests/support/fake_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/control_names.h"

namespace tl::test {

namespace {

// A name the window's layout does not have is a fault of the code under test: the run stops
// there, naming it, whatever traps the call is made under.
template <std::size_t N>
void require(const std::array<std::string_view, N>& names, std::string_view name,
             const char* what) {
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        std::fprintf(stderr, "FakeWindow: the window has no %s named \"%.*s\"\n", what,
                     static_cast<int>(name.size()), name.data());
        std::abort();
    }
}

void requireControl(std::string_view name) {
    require(controls::all, name, "control");
}

void requireMenuEntry(std::string_view name) {
    require(controls::menuEntries, name, "menu entry");
}

// The set holds the name exactly when `held`.
void hold(std::set<std::string, std::less<>>& names, std::string_view name, bool held) {
    if (held) {
        names.emplace(name);
    } else if (const auto it = names.find(name); it != names.end()) {
        names.erase(it);
    }
}

}  // namespace

void FakeWindow::setText(std::string_view control, std::string_view text) {
    requireControl(control);
    texts_[std::string(control)] = text;
    textLog.push_back(std::string(control) + "=" + std::string(text));
}

std::string FakeWindow::text(std::string_view control) const {
    requireControl(control);
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

void FakeWindow::setVisible(std::string_view control, bool visible) {
    requireControl(control);
    hold(hidden_, control, !visible);
}

void FakeWindow::setEnabled(std::string_view control, bool enabled) {
    requireControl(control);
    hold(disabled_, control, !enabled);
}

bool FakeWindow::isEnabled(std::string_view control) const {
    requireControl(control);
    return !disabled_.contains(control);
}

bool FakeWindow::isVisible(std::string_view control) const {
    requireControl(control);
    return !hidden_.contains(control);
}

void FakeWindow::setChecked(std::string_view menuEntry, bool checked) {
    requireMenuEntry(menuEntry);
    hold(checked_, menuEntry, checked);
}

bool FakeWindow::isChecked(std::string_view menuEntry) const {
    requireMenuEntry(menuEntry);
    return checked_.contains(menuEntry);
}

void FakeWindow::showMessage(std::string_view text) {
    messages.emplace_back(text);
    if (onMessage) {
        onMessage(messages.back());
    }
}

void FakeWindow::showLinkMessage(std::string_view text) {
    linkMessage = text;
    linkMessages.push_back(linkMessage);
}

bool FakeWindow::ask(std::string_view text, std::string_view accept, std::string_view reject,
                     Default button) {
    const std::string mark = "*";
    questions.push_back(std::string(text) + "[" + (button == Default::Accept ? mark : "") +
                        std::string(accept) + "|" + (button == Default::Reject ? mark : "") +
                        std::string(reject) + "]");
    return answer;
}

void FakeWindow::setStatus(StatusLine line, std::string_view text) {
    status_[line] = text;
}

std::string FakeWindow::status(StatusLine line) const {
    const auto it = status_.find(line);
    return it == status_.end() ? std::string() : it->second;
}

void FakeWindow::show() {
    ++shows;
    if (onShow) {
        onShow();
    }
}

}  // namespace tl::test
