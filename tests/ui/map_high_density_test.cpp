// The window on a screen of twice the usual density: the map is drawn in the screen's pixels, not
// scaled up from the view's, and every control keeps its designed place and size.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMainWindow>

#include "tests/ui/paint_regions.h"
#include "tests/ui/qt_application.h"
#include "ui/main_window.h"
#include "ui/qt_map_surface.h"
#include "ui/window_layout.h"

namespace tl {
namespace {

// Before the application object exists, which reads it.
const bool twiceTheDensity = qputenv("QT_SCALE_FACTOR", "2");

TEST(HighDensityScreen, TheMapIsDrawnInTheScreensPixels) {
    ASSERT_TRUE(twiceTheDensity);
    MainWindow window;
    QtMapSurface& map = window.surface();
    const QImage& picture = map.picture();
    const int view = WindowLayout::pixels(4065);
    ASSERT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(picture.size(), QSize(2 * view, 2 * view));
    EXPECT_EQ(window.widget()->findChild<QWidget*>("picMap")->size(), QSize(view, view));

    // One map unit to a pixel of the view.
    map.setScale({0, 0, static_cast<float>(view), static_cast<float>(view)});
    const QRgb background = picture.pixel(0, 0);
    map.setPenColour(rgb(192, 0, 0));
    // A one-pixel dot at a half pixel of the view covers two by two pixels of the screen there;
    // scaled up, it would lie a whole pixel of the view to the right and below.
    map.point(10.5f, 20.5f);
    EXPECT_NE(picture.pixel(20, 40), background);
    EXPECT_NE(picture.pixel(21, 41), background);
    EXPECT_EQ(picture.pixel(22, 42), background);
    EXPECT_EQ(picture.pixel(19, 39), background);

    // A shallow line steps in the screen's pixels: a picture scaled up from the view's pixels
    // would have every aligned 2 x 2 block of one colour.
    map.line(0, 100, static_cast<float>(view), 130);
    int mixedBlocks = 0;
    for (int y = 190; y < 270; y += 2) {
        for (int x = 0; x + 1 < picture.width(); x += 2) {
            const QRgb first = picture.pixel(x, y);
            mixedBlocks += first != picture.pixel(x + 1, y) || first != picture.pixel(x, y + 1) ||
                           first != picture.pixel(x + 1, y + 1);
        }
    }
    EXPECT_GT(mixedBlocks, 100);

    // Pen widths keep their proportions: three pixels of the view are six of the screen.
    map.setPenWidth(3);
    map.point(100, 200);
    int across = 0;
    for (int x = 190; x < 210; ++x) {
        across += picture.pixel(x, 400) != background;
    }
    EXPECT_EQ(across, 6);

    // The mouse still reads positions in the view's pixels.
    const MapPoint centre = map.toMap(QPointF(view / 2.0, view / 2.0));
    EXPECT_FLOAT_EQ(centre.x, view / 2.0f);
    EXPECT_FLOAT_EQ(centre.y, view / 2.0f);
}

TEST(HighDensityScreen, AMoveToAnotherDensityKeepsTheDrawingAndDrawsSharpThere) {
    MainWindow window;
    QtMapSurface& map = window.surface();
    const int view = WindowLayout::pixels(4065);
    map.setScale({0, 0, static_cast<float>(view), static_cast<float>(view)});
    map.setPenColour(rgb(192, 0, 0));
    map.setPenWidth(2);
    map.point(50, 60);
    const QRgb background = map.picture().pixel(0, 0);
    const QRgb red = qRgb(192, 0, 0);
    ASSERT_EQ(map.picture().pixel(100, 120), red);

    // To a screen of the usual density: the dot stays where it was, in the new pixels, and the
    // pen is two of them wide.
    map.setPixelRatio(1);
    ASSERT_EQ(map.picture().size(), QSize(view, view));
    EXPECT_EQ(map.picture().devicePixelRatio(), 1.0);
    EXPECT_EQ(map.picture().pixel(50, 60), red);
    EXPECT_EQ(map.picture().pixel(0, 0), background);
    map.point(150, 60);
    int across = 0;
    for (int x = 140; x < 160; ++x) {
        across += map.picture().pixel(x, 60) == red;
    }
    EXPECT_EQ(across, 2);

    // And back: both dots scaled up, the pen four pixels of the screen again.
    map.setPixelRatio(2);
    ASSERT_EQ(map.picture().size(), QSize(2 * view, 2 * view));
    EXPECT_EQ(map.picture().pixel(100, 120), red);
    EXPECT_EQ(map.picture().pixel(300, 120), red);
    map.point(100, 200);
    across = 0;
    for (int x = 190; x < 210; ++x) {
        across += map.picture().pixel(x, 400) == red;
    }
    EXPECT_EQ(across, 4);
    const MapPoint centre = map.toMap(QPointF(view / 2.0, view / 2.0));
    EXPECT_FLOAT_EQ(centre.x, view / 2.0f);
}

TEST(HighDensityScreen, ADotRepaintsItsPlaceInTheViewsPixels) {
    MainWindow window;
    QtMapSurface& map = window.surface();
    QWidget& view = *window.widget()->findChild<QWidget*>("picMap");
    map.setScale({0, 0, static_cast<float>(view.width()), static_cast<float>(view.height())});
    window.widget()->show();
    QCoreApplication::processEvents();
    test::PaintRegions painted;
    view.installEventFilter(&painted);

    map.point(150, 100);
    QCoreApplication::processEvents();
    ASSERT_EQ(painted.regions.size(), 1u);
    const QRect area = painted.regions[0].boundingRect();
    EXPECT_TRUE(area.contains(QPoint(150, 100)));
    EXPECT_LE(area.width(), 6);
    EXPECT_LE(area.height(), 6);
    view.removeEventFilter(&painted);
}

TEST(HighDensityScreen, EveryControlKeepsItsDesignedPlace) {
    MainWindow window;
    for (const ControlSpec& control : WindowLayout::controls()) {
        const QWidget* widget = window.widget()->findChild<QWidget*>(
            QString::fromLatin1(control.name.data(), static_cast<int>(control.name.size())));
        ASSERT_NE(widget, nullptr) << control.name;
        EXPECT_EQ(widget->geometry(),
                  QRect(WindowLayout::pixels(control.left), WindowLayout::pixels(control.top),
                        WindowLayout::pixels(control.width), WindowLayout::pixels(control.height)))
            << control.name;
    }
}

}  // namespace
}  // namespace tl
