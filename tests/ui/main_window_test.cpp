// The main window as the program uses it: controls and menu entries by name, messages, showing
// and unloading, and every event reaching its handler.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <string>
#include <vector>

#include "common/failure.h"
#include "tests/support/test_files.h"
#include "tests/ui/qt_application.h"
#include "tests/ui/recording_events.h"
#include "ui/message_box.h"
#include "ui/qt_map_surface.h"

namespace tl {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        window.setEvents(events);
        window.setMessagePresenter([this](std::string_view text) { messages.emplace_back(text); });
    }

    template <typename T = QWidget>
    T* find(const char* name) {
        return window.widget()->template findChild<T*>(name);
    }
    // The window active, the pointer resting at `pointer`, every event handled, nothing recorded.
    void settle(QPoint pointer) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.widget()));
        QTest::mouseMove(window.widget()->windowHandle(), pointer);
        QApplication::processEvents();
        events.calls.clear();
        events.mouse.clear();
    }

    QApplication& application = test::qtApplication();
    MainWindow window;
    test::RecordingEvents events;
    std::vector<std::string> messages;
};

TEST_F(MainWindowTest, TextsByNameForLabelsTextBoxesAndButtons) {
    const std::string placeName = "Z\xC3\xBCrich <Connect> & more";
    for (const char* name : {"lblLat", "txtArea", "cmdStatus", "lblPC"}) {
        SCOPED_TRACE(name);
        window.setText(name, placeName);
        EXPECT_EQ(window.text(name), placeName);
    }
    EXPECT_EQ(find<QLabel>("lblLat")->text(), QString::fromUtf8(placeName.c_str()));
    // Labels never read their text as markup.
    EXPECT_EQ(find<QLabel>("lblLat")->textFormat(), Qt::PlainText);
    // What the user types is what the program reads.
    find<QLineEdit>("txtElevation")->setText("25.5");
    EXPECT_EQ(window.text("txtElevation"), "25.5");
    window.setText("txtElevation", "");
    EXPECT_EQ(find<QLineEdit>("txtElevation")->text(), "");

    EXPECT_EQ(test::failureNumber([&] { window.setText("lblNothing", "x"); }), 5);
    EXPECT_EQ(test::failureNumber([&] { window.text("mnuGrid"); }), 5);
    EXPECT_EQ(test::failureNumber([&] { window.setText("picMap", "x"); }), 5);
}

// Rows of the picture with any pixel that is not the background.
int inkedRows(const QImage& picture, QRgb background) {
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != background) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST_F(MainWindowTest, ShortLabelsShowTheirDigitsWhole) {
    window.show();
    for (const char* name : {"lblPC", "lblGroundAltMm", "lblLat"}) {
        SCOPED_TRACE(name);
        window.setText(name, "16030");
        QWidget* label = find(name);
        // The same digits in a label of the same font with room to spare.
        QLabel roomy("16030");
        roomy.setFont(label->font());
        QPalette colours;
        colours.setColor(QPalette::Window, QColor(224, 224, 224));
        colours.setColor(QPalette::WindowText, label->palette().color(QPalette::WindowText));
        roomy.setPalette(colours);
        roomy.setAutoFillBackground(true);
        roomy.resize(label->width(), 60);
        const QRgb background = qRgb(224, 224, 224);
        EXPECT_EQ(inkedRows(label->grab().toImage(), background),
                  inkedRows(roomy.grab().toImage(), background));
    }
}

TEST_F(MainWindowTest, VisibilityOfAControlWithTheWindowShownOrNot) {
    EXPECT_TRUE(window.isVisible("lblPC"));
    window.setVisible("lblPC", false);
    EXPECT_FALSE(window.isVisible("lblPC"));
    window.show();
    EXPECT_FALSE(find("lblPC")->isVisible());
    EXPECT_TRUE(find("lblLat")->isVisible());
    window.setVisible("lblPC", true);
    EXPECT_TRUE(window.isVisible("lblPC"));
    EXPECT_TRUE(find("lblPC")->isVisible());
    EXPECT_EQ(test::failureNumber([&] { window.setVisible("Label99", false); }), 5);
}

TEST_F(MainWindowTest, CheckMarksAndCaption) {
    std::vector<std::string> entries{"mnuSound",    "mnuPlotPath",      "mnuCounter",
                                     "mnuAllAreas", "mnuAreaNumbers",   "mnuGrid",
                                     "mnuCoords",   "mnuMethodArea16N", "mnuMethodLWM"};
    for (int i = 0; i <= 10; ++i) {
        entries.push_back("mnuGridLod(" + std::to_string(i) + ")");
    }
    for (const std::string& entry : entries) {
        SCOPED_TRACE(entry);
        window.setChecked(entry, true);
        EXPECT_TRUE(window.isChecked(entry));
        EXPECT_TRUE(find<QAction>(entry.c_str())->isChecked());
        window.setChecked(entry, false);
        EXPECT_FALSE(window.isChecked(entry));
    }
    EXPECT_EQ(test::failureNumber([&] { window.setChecked("mnuGridLod(11)", true); }), 5);
    EXPECT_EQ(test::failureNumber([&] { window.isChecked("lblLat"); }), 5);

    window.setCaption("Terralevel - LWM");
    EXPECT_EQ(window.caption(), "Terralevel - LWM");
    EXPECT_EQ(window.widget()->windowTitle(), "Terralevel - LWM");
}

// A disabled value label shows greyed, not in its own colour: what it shows is not current.
TEST_F(MainWindowTest, ADisabledLabelShowsGreyed) {
    window.show();
    window.setText("lblLat", "47.4600000000000");
    auto* label = find<QLabel>("lblLat");
    const QImage current = label->grab().toImage();
    window.setEnabled("lblLat", false);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_NE(label->palette().color(QPalette::Disabled, QPalette::WindowText),
              label->palette().color(QPalette::Active, QPalette::WindowText));
    EXPECT_NE(label->grab().toImage(), current);
    window.setEnabled("lblLat", true);
    EXPECT_EQ(label->grab().toImage(), current);
    EXPECT_EQ(test::failureNumber([&] { window.setEnabled("lblNothing", false); }), 5);
}

// The link box leaves the program's loop running: it is not modal, a second one replaces its
// text, and the program closes it.
TEST_F(MainWindowTest, TheLinkBoxIsNotModalAndClosesWhenTheProgramSays) {
    window.show();
    window.showLinkMessage("Connection to Flight Simulator lost!\r\n\r\nTries again.");
    QPointer<QMessageBox> box = window.linkMessage();
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(box->windowTitle(), "Terralevel");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->text(), "Connection to Flight Simulator lost!\n\nTries again.");

    window.showLinkMessage("Connection to Flight Simulator failed!");
    EXPECT_EQ(window.linkMessage(), box.data());
    EXPECT_EQ(box->text(), "Connection to Flight Simulator failed!");

    window.closeLinkMessage();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(window.linkMessage(), nullptr);
    // OK closes it as well.
    window.showLinkMessage("Connection to Flight Simulator failed!");
    box = window.linkMessage();
    ASSERT_FALSE(box.isNull());
    box->button(QMessageBox::Ok)->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

// The status lines sit below the designed form and never widen the window, however long their
// text.
TEST_F(MainWindowTest, TheStatusLinesSitBelowTheFormAndKeepItsWidth) {
    window.show();
    QWidget* form = find("frmMain");
    ASSERT_NE(form, nullptr);
    const int width = window.widget()->width();
    window.setStatus(Window::StatusLine::Areas, "Areas: 128, current area: 512 vertices");
    window.setStatus(Window::StatusLine::Notice,
                     "Old flatten.txt kept as backups/flatten-20261213-071500-2.txt and a "
                     "good deal more text than the line could ever hold");
    QApplication::processEvents();
    EXPECT_EQ(window.status(Window::StatusLine::Areas), "Areas: 128, current area: 512 vertices");
    EXPECT_EQ(window.widget()->width(), width);
    auto* areas = find<QLabel>("statusAreas");
    auto* notice = find<QLabel>("statusNotice");
    ASSERT_NE(areas, nullptr);
    ASSERT_NE(notice, nullptr);
    // Below the form's view, which shows the form whole where the screen is high enough.
    QWidget* view = find("formView");
    ASSERT_NE(view, nullptr);
    const QPoint formBottom = view->mapTo(window.widget(), QPoint(0, view->height()));
    EXPECT_GE(areas->mapTo(window.widget(), QPoint(0, 0)).y(), formBottom.y());
    EXPECT_GE(notice->mapTo(window.widget(), QPoint(0, 0)).y(),
              areas->mapTo(window.widget(), QPoint(0, areas->height())).y());
    EXPECT_EQ(areas->width(), form->width());
    EXPECT_EQ(notice->width(), form->width());
}

// On a screen too low for it the form scrolls, so that every control can be reached; where it
// fits, it shows whole at its designed size.
TEST_F(MainWindowTest, ALowScreenScrollsTheFormAndAHighOneShowsItWhole) {
    window.show();
    QWidget* form = find("frmMain");
    auto* view = find<QScrollArea>("formView");
    ASSERT_NE(view, nullptr);
    const QSize designed = form->size();

    window.fitInto(480);
    QApplication::processEvents();
    EXPECT_LE(window.widget()->frameGeometry().height(), 480);
    EXPECT_LT(view->height(), designed.height());
    ASSERT_GT(view->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(form->size(), designed);
    for (const char* name : {"cmdExit", "cmdStatus", "txtArea"}) {
        SCOPED_TRACE(name);
        QWidget* control = find(name);
        view->ensureWidgetVisible(control);
        const QRect shown(control->mapTo(view->viewport(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(view->viewport()->rect().contains(shown));
    }

    window.fitInto(5000);
    QApplication::processEvents();
    EXPECT_EQ(view->size(), designed);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(form->mapTo(view, QPoint(0, 0)), QPoint(0, 0));
}

TEST_F(MainWindowTest, MessagesGoToThePresenter) {
    window.showMessage("Connection to Flight Simulator failed!\r\n\r\nPress <Connect>");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Connection to Flight Simulator failed!\r\n\r\nPress <Connect>");
}

TEST_F(MainWindowTest, TheMessageBoxIsModalOkOnlyWithoutIconTitledTerralevel) {
    window.show();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), "Terralevel");
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), "Connection lost!\n\nPress the <Connect> button");
        EXPECT_TRUE(box->isModal());
        box->button(QMessageBox::Ok)->click();
    });
    MessageBox::show(window.widget(), "Connection lost!\r\n\r\nPress the <Connect> button");
    EXPECT_TRUE(seen);
}

// The question box: the same box with two buttons; the first answers yes, the second and Escape
// no.
TEST_F(MainWindowTest, TheQuestionBoxHasTheTwoButtonsAndTellsWhichWasPressed) {
    window.show();
    for (const int press : {0, 1, 2, 3}) {
        // Enter presses Build in the first two boxes, Cancel in the others.
        const auto enter = press < 2 ? Window::Default::Accept : Window::Default::Reject;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Terralevel");
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->text(), "Area 'A': clockwise\n\nBuild them as they are?");
            const auto buttons = box->buttons();
            ASSERT_EQ(buttons.size(), 2);
            QStringList texts;
            for (auto* button : buttons) {
                texts << button->text();
            }
            texts.sort();
            EXPECT_EQ(texts, (QStringList{"Build", "Cancel"}));
            ASSERT_NE(box->defaultButton(), nullptr);
            EXPECT_EQ(box->defaultButton()->text(), press < 2 ? "Build" : "Cancel");
            if (press == 3) {
                box->reject();
                return;
            }
            for (auto* shown : buttons) {
                if (shown->text() == (press % 2 == 0 ? "Build" : "Cancel")) {
                    shown->click();
                }
            }
        });
        const bool answer =
            MessageBox::ask(window.widget(), "Area 'A': clockwise\r\n\r\nBuild them as they are?",
                            "Build", "Cancel", enter);
        EXPECT_EQ(answer, press % 2 == 0) << press;
    }
}

TEST_F(MainWindowTest, ShowLoadsThenShowsThenActivatesOnce) {
    bool shownDuringLoad = true;
    bool shownDuringActivate = false;
    events.during = [&](const std::string& call) {
        if (call == "Form_Load") {
            shownDuringLoad = window.widget()->isVisible();
            window.setChecked("mnuMethodArea16N", true);
        } else if (call == "Form_Activate") {
            shownDuringActivate = window.widget()->isVisible();
        }
    };
    window.show();
    EXPECT_EQ(events.calls, (std::vector<std::string>{"Form_Load", "Form_Activate"}));
    EXPECT_FALSE(shownDuringLoad);
    EXPECT_TRUE(shownDuringActivate);
    EXPECT_TRUE(window.widget()->isVisible());
    EXPECT_TRUE(window.isChecked("mnuMethodArea16N"));
    EXPECT_EQ(window.widget()->focusWidget(), find("txtArea"));

    // The window system's later activations (after a message box, from another program) are
    // not the form's activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.widget()));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.widget(), &activate);
    QApplication::processEvents();
    EXPECT_EQ(events.calls, (std::vector<std::string>{"Form_Load", "Form_Activate"}));
}

TEST_F(MainWindowTest, UnloadClosesTheWindowWithoutAskingTheProgram) {
    window.show();
    QPointer<QMainWindow> form = window.widget();
    events.calls.clear();
    window.unload();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(window.widget(), nullptr);
    EXPECT_TRUE(events.calls.empty());
    EXPECT_EQ(test::failureNumber([&] { window.text("lblLat"); }), 5);
    EXPECT_EQ(test::failureNumber([&] { window.surface(); }), 5);
}

TEST_F(MainWindowTest, TheCloseBoxAsksTheProgramAndLeavesTheWindowOpen) {
    window.show();
    events.calls.clear();
    EXPECT_FALSE(window.widget()->close());
    EXPECT_EQ(events.calls, std::vector<std::string>{"Form_CloseRequest"});
    EXPECT_TRUE(window.widget()->isVisible());
}

TEST_F(MainWindowTest, EveryButtonClickReachesItsHandler) {
    window.show();
    for (const char* name :
         {"cmdStatus", "cmdExit", "cmdNewFile", "cmdAddArea", "cmdAddVertex", "cmdLinkVertices",
          "cmdClear", "cmdCreateBGL", "cmdZoomIn", "cmdZoomOut", "cmdRecenter", "cmdRedraw"}) {
        SCOPED_TRACE(name);
        events.calls.clear();
        auto* button = find<QPushButton>(name);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(events.calls, std::vector<std::string>{std::string(name) + "_Click"});
    }
}

TEST_F(MainWindowTest, DoubleClickOnTheElevationBoxOnly) {
    window.show();
    for (const char* name : {"txtElevation", "txtArea"}) {
        SCOPED_TRACE(name);
        const QPoint at = find(name)->mapTo(window.widget(), QPoint(20, 8));
        settle(at);
        QTest::mouseDClick(window.widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
        if (std::string(name) == "txtElevation") {
            EXPECT_EQ(events.calls, std::vector<std::string>{"txtElevation_DblClick"});
        } else {
            EXPECT_TRUE(events.calls.empty());
        }
    }
}

TEST_F(MainWindowTest, MenuEntriesReachTheirHandlersAndLeaveTheMarkToThem) {
    struct Case {
        const char* entry;
        const char* handler;
    };
    const Case cases[] = {
        {"mnuSound", "mnuSound_Click"},
        {"mnuPlotPath", "mnuPlotPath_Click"},
        {"mnuCounter", "mnuCounter_Click"},
        {"mnuAllAreas", "mnuAllAreas_Click"},
        {"mnuAreaNumbers", "mnuAreaNumbers_Click"},
        {"mnuGrid", "mnuGrid_Click"},
        {"mnuCoords", "mnuCoords_Click"},
        {"mnuGridLod(0)", "mnuGridLod_Click(0)"},
        {"mnuGridLod(8)", "mnuGridLod_Click(8)"},
        {"mnuGridLod(10)", "mnuGridLod_Click(10)"},
        {"mnuMethodArea16N", "mnuMethodArea16N_Click"},
        {"mnuMethodLWM", "mnuMethodLWM_Click"},
        {"mnuExportAreas", "mnuExportAreas_Click"},
        {"mnuImportAreas", "mnuImportAreas_Click"},
        {"mnuEditAreas", "mnuEditAreas_Click"},
        {"mnuShowCoverage", "mnuShowCoverage_Click"},
        {"mnuBackgroundImage", "mnuBackgroundImage_Click"},
        {"mnuNoBackground", "mnuNoBackground_Click"},
        {"mnuBackgroundOpacity(0)", "mnuBackgroundOpacity_Click(0)"},
        {"mnuBackgroundOpacity(3)", "mnuBackgroundOpacity_Click(3)"},
        {"mnuGroundElevations", "mnuGroundElevations_Click"},
        {"mnuFollowAircraft", "mnuFollowAircraft_Click"},
    };
    window.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        auto* action = find<QAction>(c.entry);
        ASSERT_NE(action, nullptr);
        const bool before = action->isChecked();
        events.calls.clear();
        action->trigger();
        EXPECT_EQ(events.calls, std::vector<std::string>{c.handler});
        EXPECT_EQ(action->isChecked(), before);
    }
    // A handler that sets the mark keeps it.
    events.during = [&](const std::string&) { window.setChecked("mnuGrid", true); };
    window.setChecked("mnuGrid", false);
    find<QAction>("mnuGrid")->trigger();
    EXPECT_TRUE(window.isChecked("mnuGrid"));
}

TEST_F(MainWindowTest, MapMouseEventsArriveInMapUnits) {
    window.show();
    window.surface().setScale({8.4f, 47.6f, 0.25f, -0.25f});
    QWidget* map = find("picMap");
    const auto x = [](int pixel) { return static_cast<float>(8.4f + pixel * 0.25 / 271); };
    const auto y = [](int pixel) { return static_cast<float>(47.6f - pixel * 0.25 / 271); };
    // Through the window system's path, as the user's mouse arrives.
    QWindow* screen = window.widget()->windowHandle();
    const auto at = [&](int px, int py) { return map->mapTo(window.widget(), QPoint(px, py)); };
    settle(at(100, 50));
    QTest::mousePress(screen, Qt::RightButton, Qt::ShiftModifier, at(100, 50));
    QTest::mouseMove(screen, at(120, 60));
    QTest::mouseRelease(screen, Qt::RightButton, Qt::ControlModifier, at(120, 60));
    QApplication::processEvents();
    const std::vector<std::string> expected{"picMap_MouseDown", "picMap_MouseMove",
                                            "picMap_MouseUp"};
    ASSERT_EQ(events.calls, expected);
    struct Seen {
        int button, shift, px, py;
    };
    // While a button is held the move reports it; each end reports its own button and keys.
    const Seen seen[] = {{2, 1, 100, 50}, {2, 0, 120, 60}, {2, 2, 120, 60}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(events.mouse[i].button, seen[i].button);
        EXPECT_EQ(events.mouse[i].shift, seen[i].shift);
        EXPECT_FLOAT_EQ(events.mouse[i].x, x(seen[i].px));
        EXPECT_FLOAT_EQ(events.mouse[i].y, y(seen[i].py));
    }
}

TEST_F(MainWindowTest, MapWheelArrivesInWholeStepsAtThePointer) {
    window.show();
    window.surface().setScale({8.4f, 47.6f, 0.25f, -0.25f});
    QWidget* map = find("picMap");
    settle(map->mapTo(window.widget(), QPoint(100, 50)));
    const auto turn = [&](int eighths) {
        QWheelEvent wheel(QPointF(100, 50), map->mapToGlobal(QPointF(100, 50)), QPoint(),
                          QPoint(0, eighths), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(map, &wheel);
    };
    // A notch each way, two half notches as one, then three notches at once.
    for (const int eighths : {120, -120, 60, 60, -360}) {
        turn(eighths);
    }
    const std::vector<std::string> expected{"picMap_MouseWheel(1)", "picMap_MouseWheel(-1)",
                                            "picMap_MouseWheel(1)", "picMap_MouseWheel(-3)"};
    ASSERT_EQ(events.calls, expected);
    for (const MouseEvent& event : events.mouse) {
        EXPECT_EQ(event.shift, 2);
        EXPECT_FLOAT_EQ(event.x, static_cast<float>(8.4f + 100 * 0.25 / 271));
        EXPECT_FLOAT_EQ(event.y, static_cast<float>(47.6f - 50 * 0.25 / 271));
    }
}

TEST_F(MainWindowTest, MapDoubleClickIsNotASecondButtonDown) {
    window.show();
    const QPoint at = find("picMap")->mapTo(window.widget(), QPoint(10, 10));
    settle(at);
    QTest::mouseDClick(window.widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    const std::vector<std::string> expected{"picMap_MouseDown", "picMap_MouseUp", "picMap_DblClick",
                                            "picMap_MouseUp"};
    EXPECT_EQ(events.calls, expected);
}

TEST_F(MainWindowTest, AFailureEscapingAHandlerIsReportedUnderItsName) {
    window.show();
    events.during = [](const std::string& call) {
        if (call == "cmdExit_Click" || call == "mnuGridLod_Click(3)") {
            throw Failure(FailureCode::IndexOutOfRange);
        }
    };
    QTest::mouseClick(find("cmdExit"), Qt::LeftButton);
    find<QAction>("mnuGridLod(3)")->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0],
              "Error encountered in procedure cmdExit_Click\r\n\r\nError Number: 9\r\n"
              "Subscript out of range");
    EXPECT_TRUE(messages[1].starts_with("Error encountered in procedure mnuGridLod_Click\r\n"));
}

}  // namespace
}  // namespace tl
