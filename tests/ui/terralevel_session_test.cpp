// Terralevel as a user meets it: the program on the real window, offscreen, through a short
// session driven by clicks, typing and a menu entry, against a stand-in simulator link and a
// launcher that only records. The window and the files are checked as the session goes.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/steady_clock.h"
#include "program/terralevel.h"
#include "tests/scasm/recording_launcher.h"
#include "tests/support/fake_file_chooser.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/qt_application.h"
#include "ui/main_window.h"
#include "ui/qt_event_pump.h"
#include "ui/qt_map_surface.h"

namespace tl {
namespace {

constexpr const char* coverageRecord =
    "apron.bgl          47.5                47.0                8.5                 8.0\r\n";

class TerralevelSession : public ::testing::Test {
protected:
    TerralevelSession() {
        temp.write("flatten.ini", "sound=0\r\nlod=12\r\n");
        temp.write("flatten.txt", "\r\n#Apron\r\n412.5\r\n45 22.5\r\n45 22.6\r\n45.1 22.6\r\n");
        temp.write("Tilebound.dat", coverageRecord);
        window.setEvents(program);
        window.setMessagePresenter([this](std::string_view text) { messages.emplace_back(text); });
        moveAircraft(45, 22.5);
    }

    void moveAircraft(double lat, double lon) {
        transport.memory.write<std::int64_t>(
            0x0560, std::llround(lat * 10001750.0 * 65536.0 * 65536.0 / 90.0));
        transport.memory.write<std::int64_t>(
            0x0568, static_cast<std::int64_t>(std::ldexp(lon / 360.0, 64)));
    }

    template <typename T>
    T& find(const char* name) {
        T* found = window.widget()->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void click(const char* button) {
        QTest::mouseClick(&find<QPushButton>(button), Qt::LeftButton);
    }
    void type(const char* box, const char* text) {
        QLineEdit& edit = find<QLineEdit>(box);
        edit.clear();
        QTest::keyClicks(&edit, text);
    }

    // Runs the program; each step runs on its own turn of the window system, a few polls apart,
    // and Exit is clicked after the last.
    void play(std::vector<std::function<void()>> steps) {
        std::size_t next = 0;
        QTimer timer;
        timer.setInterval(3 * LinkSettings::defaultPollMs);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (next < steps.size()) {
                steps[next++]();
            } else {
                timer.stop();
                click("cmdExit");
            }
        });
        timer.start();
        program.Main();
        EXPECT_EQ(next, steps.size());
    }

    QApplication& application = test::qtApplication();
    test::TempFolder temp;
    MainWindow window;
    QtEventPump pump;
    test::RecordingLauncher launcher;
    test::FakeTransport transport;
    test::FakeFileChooser chooser;
    SteadyClock clock;
    Terralevel program{window,
                       window.surface(),
                       pump,
                       launcher,
                       transport,
                       chooser,
                       ProgramFolder(temp.path()),
                       NumberText('.'),
                       clock};
    std::vector<std::string> messages;
};

TEST_F(TerralevelSession, StartCaptureAnAreaSwitchAnOptionAndBuild) {
    play({
        // Start-up: the settings, the last area and the coverage list are read, the link is up.
        [&] {
            EXPECT_EQ(window.text("txtArea"), "Apron");
            EXPECT_EQ(window.text("txtElevation"), "412.5");
            EXPECT_FALSE(window.isChecked("mnuSound"));
            EXPECT_TRUE(window.isChecked("mnuGridLod(7)"));
            EXPECT_FALSE(window.isChecked("mnuGridLod(8)"));
            EXPECT_TRUE(window.isChecked("mnuMethodArea16N"));
            EXPECT_EQ(window.text("cmdStatus"), "Pause");
            EXPECT_EQ(window.text("lblLat"), "45.0000000000000");
            EXPECT_EQ(program.areas().areaCount, 1);
            EXPECT_EQ(program.areas().vertexCount, 3);
        },
        [&] {
            type("txtArea", "Taxiway");
            type("txtElevation", "405");
            click("cmdAddArea");
            EXPECT_EQ(program.areas().areaCount, 2);
            moveAircraft(45.25, 22.5);
        },
        [&] {
            click("cmdAddVertex");
            moveAircraft(45.25, 22.75);
        },
        [&] {
            click("cmdAddVertex");
            moveAircraft(45.5, 22.75);
        },
        [&] {
            click("cmdAddVertex");
            EXPECT_EQ(program.areas().vertexCount, 3);
            EXPECT_EQ(window.text("lblLat"), "45.5000000000000");
            find<QAction>("mnuCoords").trigger();
            EXPECT_TRUE(window.isChecked("mnuCoords"));
        },
        [&] {
            // The next poll shows the position in degrees and minutes.
            EXPECT_EQ(window.text("lblLat"), "45  30.000");
            EXPECT_EQ(window.text("lblLon"), "22  45.000");
            click("cmdCreateBGL");
        },
    });

    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(temp.read("flatten.txt"),
              "\r\n#Apron\r\n412.5\r\n45 22.5\r\n45 22.6\r\n45.1 22.6\r\n"
              "\r\n#Taxiway\r\n405\r\n45.25 22.5\r\n45.25 22.75\r\n45.5 22.75\r\n");
    EXPECT_TRUE(temp.exists("Apron.sca"));
    ASSERT_TRUE(temp.exists("Taxiway.sca"));
    EXPECT_NE(temp.read("Taxiway.sca").find("Area16N"), std::string::npos);
    EXPECT_NE(temp.read("flatten.bat").find("Taxiway"), std::string::npos);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].batchFile, temp.path() / "flatten.bat");
}

TEST_F(TerralevelSession, ExportAndImportAreasFromTheAreasMenu) {
    play({
        [&] {
            chooser.answer = temp / "site.geojson";
            find<QAction>("mnuExportAreas").trigger();
        },
        [&] {
            chooser.answer = temp / "site.geojson";
            find<QAction>("mnuImportAreas").trigger();
            // The table is loaded afresh with the area's second copy, under a name of its own,
            // as the current area; the name box keeps its text.
            EXPECT_EQ(program.areas().areaCount, 2);
            EXPECT_EQ(program.areas().vertexCount, 3);
            EXPECT_EQ(program.areas().areaPoints(2, 3).lat, 45.1);
            EXPECT_EQ(window.text("txtArea"), "Apron");
        },
    });

    EXPECT_EQ(messages,
              (std::vector<std::string>{"1 area written to " + (temp / "site.geojson").string(),
                                        "1 area imported\r\nfeature 1 \"Apron\": named "
                                        "\"Apron-2\", as \"Apron\" is taken"}));
    EXPECT_EQ(temp.read("flatten.txt"),
              "\r\n#Apron\r\n412.5\r\n45 22.5\r\n45 22.6\r\n45.1 22.6\r\n"
              "\r\n#Apron-2\r\n412.5\r\n45 22.5\r\n45 22.6\r\n45.1 22.6\r\n");
}

}  // namespace
}  // namespace tl
