// The background picture as the screen shows it: the real xcb platform (CTest runs this under
// Xvfb), the window's pixels read back from the X server and checked by colour.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/control_names.h"
#include "core/steady_clock.h"
#include "program/terralevel.h"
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

constexpr QRgb red = qRgb(255, 0, 0);
constexpr QRgb green = qRgb(0, 255, 0);
constexpr QRgb blue = qRgb(0, 0, 255);
constexpr QRgb yellow = qRgb(255, 255, 0);

// A picture of four coloured quarters: red top left, green top right, blue bottom left, yellow
// bottom right.
void writeQuarters(const std::filesystem::path& file) {
    QImage image(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool right = x >= image.width() / 2;
            const bool bottom = y >= image.height() / 2;
            image.setPixel(x, y, bottom ? (right ? yellow : blue) : (right ? green : red));
        }
    }
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
}

std::string overlay(const std::string& box) {
    return "<kml><Folder><GroundOverlay><Icon><href>quarters.png</href></Icon><LatLonBox>" + box +
           "</LatLonBox></GroundOverlay></Folder></kml>";
}

class BackgroundOnScreen : public ::testing::Test {
protected:
    BackgroundOnScreen() {
        if (QGuiApplication::platformName() != "xcb") {
            return;
        }
        writeQuarters(folder.file("quarters.png"));
        // The start reads these; the grid stays off, so that only the picture shows.
        folder.write("flatten.ini", "grid=0\r\npath=0\r\n");
        folder.write("flatten.txt", "");
        folder.write("Tilebound.dat", "");
        program.attachBackground(window.surface().background());
        window.setEvents(program);
        window.setMessagePresenter([this](std::string_view text) { messages.emplace_back(text); });
        window.show();
        map = window.widget()->findChild<QWidget*>(toQString(controls::picMap));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.widget()));
        // The aircraft's marker stays off the map, out of the way of the colours.
        window.surface().moveMarker(-1000, -1000);
    }

    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") {
            GTEST_SKIP() << "needs the xcb platform: CTest runs it under Xvfb";
        }
    }

    void choose(const std::string& file) {
        chooser.answer = folder.file(file);
        program.mnuBackgroundImage_Click();
    }

    // Shows the view with its top-left corner at (left, top) and `extent` degrees across and
    // down, then reads the map's pixels from the screen.
    void look(float left, float top, float extent) {
        window.surface().setScale({left, top, extent, -extent});
        program.cmdRedraw_Click();
        QTest::qWait(50);
        QApplication::processEvents();
        const QPoint origin = map->mapToGlobal(QPoint(0, 0));
        shot = map->screen()
                   ->grabWindow(0, origin.x(), origin.y(), map->width(), map->height())
                   .toImage();
        view = {left, top, extent};
    }

    // The colour on the screen at a place on the map.
    QRgb at(double lat, double lon) const {
        const int x = static_cast<int>(std::lround((lon - view.left) / view.extent * 271));
        const int y = static_cast<int>(std::lround((view.top - lat) / view.extent * 271));
        return shot.pixel(x * shot.width() / 271, y * shot.height() / 271);
    }

    struct Sample {
        double lat;
        double lon;
        QRgb colour;
    };
    // Each place shows its colour, each channel within 3 of it.
    void expectColours(std::initializer_list<Sample> samples) const {
        for (const Sample& s : samples) {
            const QRgb seen = at(s.lat, s.lon);
            EXPECT_TRUE(std::abs(qRed(seen) - qRed(s.colour)) <= 3 &&
                        std::abs(qGreen(seen) - qGreen(s.colour)) <= 3 &&
                        std::abs(qBlue(seen) - qBlue(s.colour)) <= 3)
                << std::hex << "at " << s.lat << " " << s.lon << " seen " << seen << ", expected "
                << s.colour;
        }
    }

    QApplication& application = test::qtApplication();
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
    std::vector<std::string> messages;
    QWidget* map = nullptr;
    QImage shot;
    struct {
        float left = 0, top = 0, extent = 1;
    } view;
};

TEST_F(BackgroundOnScreen, AnOverlayLandsOnItsPlaceAtTwoZoomLevelsAndAfterAPan) {
    folder.write("site.kml", overlay("<north>47.5</north><south>47.4</south><east>8.6</east>"
                                     "<west>8.4</west>"));
    look(8.3f, 47.6f, 0.4f);
    const QRgb ground = at(47.55, 8.35);
    choose("site.kml");
    ASSERT_TRUE(messages.empty()) << messages[0];

    look(8.3f, 47.6f, 0.4f);
    expectColours({{47.475, 8.45, red},
                   {47.475, 8.55, green},
                   {47.425, 8.45, blue},
                   {47.425, 8.55, yellow},
                   {47.55, 8.35, ground},
                   {47.45, 8.65, ground}});

    // Zoomed in twice as far.
    look(8.4f, 47.5f, 0.2f);
    expectColours({{47.49, 8.41, red},
                   {47.49, 8.59, green},
                   {47.41, 8.41, blue},
                   {47.41, 8.59, yellow},
                   {47.39, 8.45, ground}});
    const int renders = window.surface().background().renders();

    // Panned east at the same zoom level: the picture is not drawn anew.
    look(8.45f, 47.5f, 0.2f);
    expectColours({{47.49, 8.46, red}, {47.43, 8.51, yellow}, {47.45, 8.62, ground}});
    EXPECT_EQ(window.surface().background().renders(), renders);

    // Half opacity over the map's ground; none after "No Background".
    program.mnuBackgroundOpacity_Click(1);
    look(8.3f, 47.6f, 0.4f);
    expectColours(
        {{47.475, 8.45, qRgb((255 + qRed(ground)) / 2, qGreen(ground) / 2, qBlue(ground) / 2)}});
    program.mnuNoBackground_Click();
    look(8.3f, 47.6f, 0.4f);
    expectColours({{47.475, 8.45, ground}});
}

TEST_F(BackgroundOnScreen, ARotatedOverlayTurnsAboutItsCentre) {
    // A quarter turn anticlockwise: the red top-left quarter comes to the bottom left.
    folder.write("turned.kml", overlay("<north>47.5</north><south>47.4</south><east>8.6</east>"
                                       "<west>8.4</west><rotation>90</rotation>"));
    look(8.35f, 47.6f, 0.4f);
    const QRgb ground = at(47.55, 8.40);
    choose("turned.kml");
    ASSERT_TRUE(messages.empty()) << messages[0];
    look(8.35f, 47.6f, 0.4f);
    expectColours(
        {{47.40, 8.475, red}, {47.50, 8.475, green}, {47.40, 8.525, blue}, {47.50, 8.525, yellow}});
    // Where the unturned picture's corners were, the ground shows.
    expectColours({{47.49, 8.41, ground}, {47.41, 8.59, ground}});
}

TEST_F(BackgroundOnScreen, APictureWithAWorldFile) {
    // 0.0005 degrees a pixel from 8.4 E 47.45 N: the picture covers 8.4 to 8.5 E, 47.4 to 47.45 N.
    std::filesystem::copy_file(folder.file("quarters.png"), folder.file("ortho.png"));
    folder.write("ortho.pgw", "0.0005\n0\n0\n-0.0005\n8.40025\n47.44975\n");
    look(8.35f, 47.55f, 0.2f);
    const QRgb ground = at(47.5, 8.4);
    choose("ortho.png");
    ASSERT_TRUE(messages.empty()) << messages[0];
    look(8.35f, 47.55f, 0.2f);
    expectColours({{47.44, 8.42, red},
                   {47.44, 8.48, green},
                   {47.41, 8.42, blue},
                   {47.41, 8.48, yellow},
                   {47.47, 8.42, ground},
                   {47.43, 8.52, ground}});
}

}  // namespace
}  // namespace tl
