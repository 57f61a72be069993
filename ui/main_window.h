#pragma once

#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/window.h"
#include "ui/event_forwarder.h"

class QMainWindow;
class QWidget;

namespace tl {

class ClientArea;
class FormWindow;
class MapWidget;
class MenuBar;
class QtMapSurface;

// The main window `frmMain` built from the window's layout tables, as the program sees it:
// controls and menu entries reached by name. Its events go to the handlers given to setEvents.
class MainWindow : public Window {
public:
    // Shows a message to the user and returns when it has been closed.
    using MessagePresenter = std::function<void(std::string_view text)>;
    // Asks a question with two buttons; true for the first.
    using QuestionPresenter = std::function<bool(std::string_view text, std::string_view accept,
                                                 std::string_view reject, Default button)>;

    MainWindow();
    ~MainWindow() override;

    void setEvents(WindowEvents& events) { forwarder_.setEvents(events); }
    // Replaces the modal message box (tests).
    void setMessagePresenter(MessagePresenter presenter) { presenter_ = std::move(presenter); }
    // Replaces the modal question box (tests).
    void setQuestionPresenter(QuestionPresenter presenter) { questioner_ = std::move(presenter); }

    // The map's surface and the top-level widget; both live until unload.
    QtMapSurface& surface();
    QMainWindow* widget();

    // Texts of labels, text boxes and buttons; unknown names throw tl::Failure.
    void setText(std::string_view control, std::string_view text) override;
    std::string text(std::string_view control) const override;
    // A control's own visibility, whether or not the window is shown.
    void setVisible(std::string_view control, bool visible) override;
    void setEnabled(std::string_view control, bool enabled) override;
    void setChecked(std::string_view menuEntry, bool checked) override;
    void setCaption(std::string_view caption) override;
    // What the window shows, for tests; the program never reads these back.
    bool isVisible(std::string_view control) const;
    bool isChecked(std::string_view menuEntry) const;
    std::string caption() const;
    std::string status(StatusLine line) const;
    // The open link box; none when it is closed.
    QMessageBox* linkMessage() const { return linkBox_; }
    void showMessage(std::string_view text) override;
    void showLinkMessage(std::string_view text) override;
    void closeLinkMessage() override;
    bool ask(std::string_view text, std::string_view accept, std::string_view reject,
             Default button) override;
    void setStatus(StatusLine line, std::string_view text) override;
    void beep() override;
    // Runs the load handler, shows the window with the focus on the first control, then runs the
    // activation handler.
    void show() override;
    // Closes the window and deletes its controls; the window is gone afterwards.
    void unload() override;

    // Fits the window into a screen whose windows may be `available` pixels high, frame
    // included: the designed form whole when it fits, else a view of it that scrolls.
    void fitInto(int available);

private:
    // Fits the window into the available height of the screen it is on.
    void fitToScreen();

    QWidget& control(std::string_view name) const;
    MenuBar& menus() const;

    EventForwarder forwarder_;
    std::unique_ptr<FormWindow> form_;
    std::unique_ptr<MenuBar> menus_;
    ClientArea* client_ = nullptr;
    QPointer<QMessageBox> linkBox_;
    std::map<std::string, QWidget*, std::less<>> controls_;
    MapWidget* map_ = nullptr;
    MessagePresenter presenter_;
    QuestionPresenter questioner_;
};

}  // namespace tl
