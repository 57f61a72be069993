// The edit gestures on the real map widget, through the window system's path, with the whole
// program behind it: the file, the table and the map follow every edit, undo and redo.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "core/control_names.h"
#include "core/steady_clock.h"
#include "program/terralevel.h"
#include "simlink/position_conversion.h"
#include "tests/support/fake_edit_prompts.h"
#include "tests/support/fake_file_chooser.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/qt_application.h"
#include "ui/main_window.h"
#include "ui/qt_convert.h"
#include "ui/qt_event_pump.h"
#include "ui/qt_map_surface.h"

namespace tl {
namespace {

class NoLauncher : public ProcessLauncher {
public:
    void startBatch(const std::filesystem::path&, const std::filesystem::path&) override {}
};

// A counter-clockwise square and a clockwise triangle; on the map 47.3 N 8.0 E is the top left
// corner and 0.4 degrees are the map's 271 pixels.
const std::string apron = "\r\n#Apron\r\n412.5\r\n47 8.1\r\n47 8.3\r\n47.2 8.3\r\n47.2 8.1\r\n";
const std::string stand = "\r\n#Stand\r\n409\r\n46.95 8.32\r\n47.05 8.38\r\n46.95 8.38\r\n";

QPoint pixel(double lat, double lon) {
    return {static_cast<int>(std::lround((lon - 8.0) / 0.4 * 271)),
            static_cast<int>(std::lround((47.3 - lat) / 0.4 * 271))};
}

class AreaEditGestures : public ::testing::Test {
protected:
    AreaEditGestures() {
        folder.write("flatten.txt", apron + stand);
        // The map loads its drag pointer from the current folder.
        std::filesystem::copy_file(TL_DRAG_CURSOR, folder / "h_move.cur");
        std::filesystem::current_path(folder.path());
        program.attachEditPrompts(prompts);
        window.setEvents(program);
        window.setMessagePresenter([this](std::string_view text) { messages.emplace_back(text); });
        window.show();
        window.surface().setScale({8.0f, 47.3f, 0.4f, -0.4f});
        program.cmdRedraw_Click();
        map = window.widget()->findChild<QWidget*>(toQString(controls::picMap));
        screen = window.widget()->windowHandle();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.widget()));
        messages.clear();
    }

    ~AreaEditGestures() override { std::filesystem::current_path(startFolder); }

    QPoint at(QPoint onMap) { return map->mapTo(window.widget(), onMap); }
    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mouseMove(screen, at(p));
        QTest::mousePress(screen, button, keys, at(p));
    }
    void move(QPoint p) { QTest::mouseMove(screen, at(p)); }
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(screen, button, Qt::NoModifier, at(p));
        QApplication::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::keyClick(map, k, keys);
    }
    std::string file() const { return folder.read("flatten.txt"); }
    std::string vertexLine(QPoint p) {
        const MapPoint m = window.surface().toMap(QPointF(p));
        const NumberText numbers('.');
        return numbers.format(m.y) + " " + numbers.format(m.x) + "\r\n";
    }
    int highlighted() {
        const QImage& picture = window.surface().picture();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                count += picture.pixel(x, y) == qRgb(255, 140, 0) ? 1 : 0;
            }
        }
        return count;
    }

    QApplication& application = test::qtApplication();
    const std::filesystem::path startFolder = std::filesystem::current_path();
    test::TempFolder folder;
    MainWindow window;
    QtEventPump pump;
    NoLauncher launcher;
    test::FakeTransport transport;
    test::FakeFileChooser chooser;
    SteadyClock clock;
    Terralevel program{window,
                       window.surface(),
                       pump,
                       launcher,
                       transport,
                       chooser,
                       ProgramFolder(folder.path()),
                       NumberText('.'),
                       clock};
    test::FakeEditPrompts prompts;
    std::vector<std::string> messages;
    QWidget* map = nullptr;
    QWindow* screen = nullptr;
};

TEST_F(AreaEditGestures, SelectMoveInsertDeleteUndoAndRedoAVertex) {
    window.widget()->findChild<QAction*>(toQString(controls::mnuEditAreas))->trigger();
    ASSERT_TRUE(window.isChecked(controls::mnuEditAreas));
    const std::string start = file();

    press(pixel(47.1, 8.2));
    release(pixel(47.1, 8.2));
    EXPECT_EQ(program.areaEditing().selectedArea(), 0u);
    EXPECT_EQ(prompts.selection, "Area 1 \"Apron\", elevation 412.5 m, 4 vertices");
    EXPECT_GT(highlighted(), 0);
    EXPECT_EQ(file(), start);

    // Drag the first vertex to a new place.
    const QPoint to(60, 215);
    press(pixel(47.0, 8.1));
    move(QPoint(64, 209));
    move(to);
    release(to);
    const std::string moved =
        "\r\n#Apron\r\n412.5\r\n" + vertexLine(to) + "47 8.3\r\n47.2 8.3\r\n47.2 8.1\r\n" + stand;
    EXPECT_EQ(file(), moved);
    EXPECT_FLOAT_EQ(static_cast<float>(program.areas().areaPoints(1, 1).lon),
                    window.surface().toMap(QPointF(to)).x);
    EXPECT_LE(vertexLine(to).size(), 20u);

    // Escape ends a drag without a change, and the release does not pan.
    const SurfaceScale scale = window.surface().scale();
    press(pixel(47.0, 8.3));
    move(QPoint(230, 230));
    key(Qt::Key_Escape);
    release(QPoint(230, 230));
    EXPECT_EQ(file(), moved);
    EXPECT_EQ(window.surface().scale().left, scale.left);

    // Ctrl and a click on the east edge insert a vertex there; Delete removes it again.
    press(pixel(47.1, 8.3), Qt::LeftButton, Qt::ControlModifier);
    release(pixel(47.1, 8.3));
    EXPECT_EQ(program.areas().areaVertexCount(1), 5);
    EXPECT_EQ(program.areaEditing().selectedVertex(), 2u);
    key(Qt::Key_Delete);
    EXPECT_EQ(program.areas().areaVertexCount(1), 4);
    EXPECT_EQ(file(), moved);

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(program.areas().areaVertexCount(1), 5);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(file(), moved);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(file(), start);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(file(), moved);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(folder.exists("backups"));
}

TEST_F(AreaEditGestures, TheAreaMenuReversesAndDeletesAndTheRightButtonStillPans) {
    window.widget()->findChild<QAction*>(toQString(controls::mnuEditAreas))->trigger();
    const std::string start = file();

    // A right click on the clockwise triangle offers Reverse Order.
    prompts.choices = {2};
    press(pixel(46.99, 8.36), Qt::RightButton);
    release(pixel(46.99, 8.36), Qt::RightButton);
    ASSERT_EQ(prompts.menus.size(), 1u);
    EXPECT_EQ(prompts.menus[0],
              (std::vector<std::string>{"Rename...", "Set Elevation...", "Reverse Order",
                                        "Delete Area", "Move Aircraft Here"}));
    EXPECT_EQ(file(), apron + "\r\n#Stand\r\n409\r\n46.95 8.38\r\n47.05 8.38\r\n46.95 8.32\r\n");

    // Now counter-clockwise: no Reverse Order. Delete Area asks first.
    prompts.choices = {2, 2};
    prompts.answers = {false, true};
    for (int attempt = 0; attempt < 2; ++attempt) {
        press(pixel(46.99, 8.36), Qt::RightButton);
        release(pixel(46.99, 8.36), Qt::RightButton);
    }
    EXPECT_EQ(prompts.menus[1].size(), 4u);
    ASSERT_EQ(prompts.questions.size(), 2u);
    EXPECT_EQ(prompts.questions[0], "Delete area 2 \"Stand\" with its 3 vertices?");
    EXPECT_EQ(file(), apron);
    EXPECT_EQ(program.areas().areaCount, 1);

    // Rename with an unusable name is refused with a message; a good one is taken.
    prompts.choices = {0, 0};
    prompts.texts = {std::string("Apron?"), std::string("Apron North")};
    press(pixel(47.1, 8.2), Qt::RightButton);
    release(pixel(47.1, 8.2), Qt::RightButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("character ?"), std::string::npos);
    press(pixel(47.1, 8.2), Qt::RightButton);
    release(pixel(47.1, 8.2), Qt::RightButton);
    EXPECT_EQ(file().substr(0, 17), "\r\n#Apron North\r\n4");

    // Set Elevation offers the area's elevation and takes a new one.
    prompts.choices = {1};
    prompts.texts = {std::string("415.5")};
    press(pixel(47.1, 8.2), Qt::RightButton);
    release(pixel(47.1, 8.2), Qt::RightButton);
    EXPECT_EQ(prompts.prompts.back(), "Elevation (m) of area 1 \"Apron North\": [412.5]");
    EXPECT_EQ(file().substr(0, 23), "\r\n#Apron North\r\n415.5\r\n");
    EXPECT_EQ(prompts.selection, "Area 1 \"Apron North\", elevation 415.5 m, 4 vertices");

    for (int undo = 0; undo < 4; ++undo) {
        key(Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(file(), start);
    EXPECT_EQ(program.areas().areaCount, 2);

    // A drag with the right button, or from where nothing is, pans and edits nothing.
    const float left = window.surface().scale().left;
    press(pixel(47.1, 8.2), Qt::RightButton);
    move(QPoint(150, 140));
    release(QPoint(150, 140), Qt::RightButton);
    press(QPoint(20, 20));
    move(QPoint(30, 20));
    release(QPoint(30, 20));
    EXPECT_NE(window.surface().scale().left, left);
    EXPECT_EQ(file(), start);
}

TEST_F(AreaEditGestures, UncheckedTheMouseIsTheDesignedOne) {
    const std::string start = file();
    const float left = window.surface().scale().left;
    // A drag from a vertex pans; Delete and Ctrl+Z do nothing.
    press(pixel(47.0, 8.1));
    move(QPoint(100, 100));
    release(QPoint(100, 100));
    key(Qt::Key_Delete);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(window.surface().scale().left, left);
    EXPECT_EQ(file(), start);
    EXPECT_FALSE(program.areaEditing().selectedArea());

    // Checked and unchecked again: the selection goes with the mode.
    window.surface().setScale({8.0f, 47.3f, 0.4f, -0.4f});
    QAction* entry = window.widget()->findChild<QAction*>(toQString(controls::mnuEditAreas));
    entry->trigger();
    press(pixel(47.0, 8.1));
    release(pixel(47.0, 8.1));
    EXPECT_TRUE(program.areaEditing().selectedArea());
    entry->trigger();
    EXPECT_FALSE(window.isChecked(controls::mnuEditAreas));
    EXPECT_FALSE(program.areaEditing().selectedArea());
    EXPECT_EQ(prompts.selection, "");
    EXPECT_EQ(highlighted(), 0);
}

TEST_F(AreaEditGestures, MoveAircraftHereFromARightClickInBothModes) {
    const std::vector<std::string> mapMenu{"Move Aircraft Here"};
    const NumberText numbers('.');
    const PositionConversion conversion(numbers);

    // Not connected: refused with a message.
    prompts.choices = {0};
    press(QPoint(40, 50), Qt::RightButton);
    release(QPoint(40, 50), Qt::RightButton);
    ASSERT_EQ(prompts.menus, std::vector<std::vector<std::string>>{mapMenu});
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Not connected to Flight Simulator: the aircraft cannot be moved."});

    // Connected at the program's start, the aircraft goes to the point under the pointer, as the
    // map holds it. The steps run inside the program's main loop, which ends after them.
    const auto connectedSteps = [&] {
        ASSERT_TRUE(program.link().connected());
        window.surface().setScale({8.0f, 47.3f, 0.4f, -0.4f});
        const QPoint spot(40, 50);
        const MapPoint point = window.surface().toMap(QPointF(spot));
        const double lat = numbers.parse(numbers.format(point.y));
        const double lon = numbers.parse(numbers.format(point.x));
        prompts.choices = {0};
        press(spot, Qt::RightButton);
        release(spot, Qt::RightButton);
        EXPECT_EQ(transport.memory.read<std::int64_t>(SimulatorMemory::latitudeOffset),
                  PositionConversion::rawLatitude(lat));
        EXPECT_EQ(transport.memory.read<std::int64_t>(SimulatorMemory::longitudeOffset),
                  PositionConversion::rawLongitude(lon));
        EXPECT_EQ(window.text(controls::lblLat), conversion.coordinateText(lat, false));
        EXPECT_EQ(window.text(controls::lblLon), conversion.coordinateText(lon, false));
        EXPECT_EQ(program.aircraft().planeLat,
                  PositionConversion::latitude(PositionConversion::rawLatitude(lat)));

        // A right drag pans and offers nothing; the menu dismissed moves nothing.
        const std::size_t menus = prompts.menus.size();
        const float left = window.surface().scale().left;
        press(QPoint(100, 100), Qt::RightButton);
        move(QPoint(120, 90));
        release(QPoint(120, 90), Qt::RightButton);
        EXPECT_NE(window.surface().scale().left, left);
        EXPECT_EQ(prompts.menus.size(), menus);
        press(QPoint(200, 30), Qt::RightButton);
        release(QPoint(200, 30), Qt::RightButton);
        EXPECT_EQ(transport.memory.read<std::int64_t>(SimulatorMemory::latitudeOffset),
                  PositionConversion::rawLatitude(lat));

        // Editing, a right click where no area is offers the entry alone.
        window.surface().setScale({8.0f, 47.3f, 0.4f, -0.4f});
        window.widget()->findChild<QAction*>(toQString(controls::mnuEditAreas))->trigger();
        prompts.choices = {0};
        press(pixel(47.25, 8.05), Qt::RightButton);
        release(pixel(47.25, 8.05), Qt::RightButton);
        EXPECT_EQ(prompts.menus.back(), mapMenu);
        EXPECT_NEAR(program.aircraft().planeLat, 47.25, 0.4 / 271);
        EXPECT_NEAR(program.aircraft().planeLon, 8.05, 0.4 / 271);
        EXPECT_EQ(messages.size(), 1u);
    };
    // The redraw at connect may yield to events before the loop runs; the steps wait for the loop,
    // or Exit would be undone by its start.
    bool ran = false;
    std::function<void()> once = [&] {
        if (!program.link().appRunning()) {
            QTimer::singleShot(0, once);
            return;
        }
        program.cmdExit_Click();
        ran = true;
        connectedSteps();
    };
    QTimer::singleShot(0, once);
    program.Main();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace tl
