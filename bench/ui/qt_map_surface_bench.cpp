// A full redraw of the map at capacity into the window's picture, beside the drawing floor: the
// same primitives drawn into a picture of the same size and format with one painter call per
// batch of equal pen. Also the repaint and the yield a redraw makes after every outline edge, and
// the full redraw with a background picture and the coverage outlines on.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bench/full_map.h"
#include "map/coverage_outlines.h"
#include "map/map_painter.h"
#include "tests/support/fake_event_pump.h"
#include "tests/support/fake_window.h"
#include "tests/support/recording_surface.h"
#include "tests/support/temp_folder.h"
#include "ui/main_window.h"
#include "ui/qt_convert.h"
#include "ui/qt_event_pump.h"
#include "ui/qt_map_surface.h"

namespace tl {
namespace {

using Kind = test::RecordingSurface::Kind;

// The window with its map in the start view; a failure report counts
// instead of opening a message box.
struct QtMap {
    QtMap() {
        window.setMessagePresenter([this](std::string_view) { ++failures; });
        window.surface().setScale(bench::FullMap::view);
    }

    MainWindow window;
    int failures = 0;
};

void redrawMapAtCapacity(benchmark::State& state) {
    QtMap qt;
    bench::FullMap map;
    QtEventPump pump;
    ErrorReporter errors(qt.window);
    MapPainter painter(map.context(qt.window, errors), qt.window.surface(), map.link, pump);
    for (auto _ : state) {
        painter.redrawMap();
        benchmark::DoNotOptimize(qt.window.surface().picture().constBits());
    }
    if (qt.failures != 0) {
        state.SkipWithError("the redraw reported a failure");
    }
}
BENCHMARK(redrawMapAtCapacity)->Unit(benchmark::kMillisecond);

// A Tilebound.dat of 32767 records in the start view: small files in a grid, every 64th one wide
// enough to carry its name.
std::string fullCoverageList() {
    std::string text;
    const SurfaceScale view = bench::FullMap::view;
    for (std::size_t r = 0; r < CoverageList::maxRecords; ++r) {
        const double west = view.left + static_cast<double>(r % 181) * 0.00138;
        const double north = view.top - static_cast<double>(r / 181) * 0.00138;
        const double size = r % 64 == 0 ? 0.05 : 0.001;
        char line[128];
        std::snprintf(line, sizeof line, "%-19s%-20.6f%-20.6f%-20.6f%.6f\r\n",
                      ("s" + std::to_string(r) + ".bgl").c_str(), north, north - size, west + size,
                      west);
        text += line;
    }
    return text;
}

// The full redraw with an 8000 x 8000 background picture under the whole view and the outlines of
// 32767 scenery files on (argument 3; 1 the picture alone, 2 the outlines alone): the picture
// drawn at this zoom level is kept, so a redraw only copies it. Counters: the bytes of the picture
// kept for the zoom level and of the decoded one.
void redrawMapAtCapacityWithBackgroundAndCoverage(benchmark::State& state) {
    QtMap qt;
    bench::FullMap map;
    QtEventPump pump;
    ErrorReporter errors(qt.window);
    const HandlerContext context = map.context(qt.window, errors);
    MapPainter painter(context, qt.window.surface(), map.link, pump);
    CoverageList list;
    list.load(fullCoverageList(), map.numbers);
    map.state.options.showCoverage = (state.range(0) & 2) != 0;
    CoverageOutlines outlines(context, list, qt.window.surface(), painter);
    painter.setUnderlay([&outlines] { outlines.draw(); });

    test::TempFolder folder;
    QImage big(8000, 8000, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    QPainter(&big).fillRect(0, 0, 4000, 4000, Qt::gray);
    big.save(QString::fromStdString(folder.file("big.png").string()), "PNG");
    QtBackgroundLayer& layer = qt.window.surface().background();
    const ImageSize size = layer.loadImage(folder.file("big.png"));
    const SurfaceScale view = bench::FullMap::view;
    if ((state.range(0) & 1) != 0) {
        layer.showImage(
            {view.width / size.width, 0, view.left, 0, view.height / size.height, view.top}, 75);
    }
    for (auto _ : state) {
        painter.redrawMap();
        benchmark::DoNotOptimize(qt.window.surface().picture().constBits());
    }
    state.counters["scaled_bytes"] = static_cast<double>(layer.scaledBytes());
    state.counters["source_bytes"] = static_cast<double>(layer.sourceBytes());
    state.counters["renders"] = layer.renders();
    if (qt.failures != 0 || list.size() != CoverageList::maxRecords) {
        state.SkipWithError("the redraw reported a failure");
    }
}
BENCHMARK(redrawMapAtCapacityWithBackgroundAndCoverage)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

// The one-off cost of a new zoom level: the 8000 x 8000 picture drawn again around the view at
// alternately half and twice the scale, and the clear that shows it.
void backgroundAtANewZoomLevel(benchmark::State& state) {
    QtMap qt;
    test::TempFolder folder;
    QImage big(8000, 8000, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    big.save(QString::fromStdString(folder.file("big.png").string()), "PNG");
    QtMapSurface& surface = qt.window.surface();
    const ImageSize size = surface.background().loadImage(folder.file("big.png"));
    const SurfaceScale view = bench::FullMap::view;
    surface.background().showImage(
        {view.width / size.width, 0, view.left, 0, view.height / size.height, view.top}, 100);
    SurfaceScale zoomed = view;
    bool half = false;
    for (auto _ : state) {
        half = !half;
        zoomed.width = half ? view.width / 2 : view.width;
        zoomed.height = half ? view.height / 2 : view.height;
        surface.setScale(zoomed);
        surface.clear();
    }
    state.counters["renders"] = surface.background().renders();
}
BENCHMARK(backgroundAtANewZoomLevel)->Unit(benchmark::kMillisecond);

// The primitives of one pen: lines, dots or texts of one colour and width.
struct Batch {
    QPen pen;
    Kind kind;
    std::vector<QLineF> lines;
    std::vector<QPointF> points;
    std::vector<std::pair<QPointF, QString>> texts;
};

// What the full redraw draws, in pixels of a picture of that size, grouped by kind and pen in the
// order in which each group first appears.
std::vector<Batch> primitivesOfTheFullRedraw(QSize pixels) {
    bench::FullMap map;
    test::RecordingSurface recorder;
    recorder.setScale(bench::FullMap::view);
    test::FakeWindow window;
    test::FakeEventPump pump;
    ErrorReporter errors(window);
    MapPainter(map.context(window, errors), recorder, map.link, pump).redrawMap();

    const SurfaceScale s = bench::FullMap::view;
    const auto toPixels = [&](float x, float y) {
        return QPointF((x - s.left) * pixels.width() / s.width,
                       (y - s.top) * pixels.height() / s.height);
    };
    std::vector<Batch> batches;
    std::map<std::tuple<Kind, Colour, int>, std::size_t> batchOf;
    for (const test::RecordingSurface::Call& call : recorder.calls) {
        const auto [at, added] =
            batchOf.try_emplace({call.kind, call.colour, call.width}, batches.size());
        if (added) {
            QPen pen(toQColor(call.colour), call.width);
            pen.setCapStyle(Qt::RoundCap);
            batches.push_back({pen, call.kind, {}, {}, {}});
        }
        Batch& batch = batches[at->second];
        const QPointF from = toPixels(call.x1, call.y1);
        switch (call.kind) {
            case Kind::Line:
                batch.lines.emplace_back(from, toPixels(call.x2, call.y2));
                break;
            case Kind::Point:
                batch.points.push_back(from);
                break;
            case Kind::Text:
                batch.texts.emplace_back(from, toQString(call.text));
                break;
            case Kind::Clear:
                break;
        }
    }
    return batches;
}

void drawingFloor(benchmark::State& state) {
    QtMap qt;
    const QImage& picture = qt.window.surface().picture();
    QImage image(picture.size(), picture.format());
    const std::vector<Batch> batches = primitivesOfTheFullRedraw(image.size());
    QFont font = qt.window.widget()->font();
    font.setStyleStrategy(QFont::NoAntialias);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        for (const Batch& batch : batches) {
            painter.setPen(batch.pen);
            painter.drawLines(batch.lines.data(), static_cast<int>(batch.lines.size()));
            painter.drawPoints(batch.points.data(), static_cast<int>(batch.points.size()));
            for (const auto& [at, text] : batch.texts) {
                painter.drawText(at, text);
            }
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(drawingFloor)->Unit(benchmark::kMillisecond);

// One repaint of the map widget: the picture and the marker.
void repaint(benchmark::State& state) {
    MainWindow window;
    QtMapSurface& surface = window.surface();
    QImage target(surface.picture().size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        surface.paint(painter);
    }
}
BENCHMARK(repaint)->Unit(benchmark::kMicrosecond);

// One yield to the window system with nothing waiting: a full redraw makes one per outline edge.
void idleYield(benchmark::State& state) {
    MainWindow window;
    QtEventPump pump;
    for (auto _ : state) {
        pump.yield();
    }
}
BENCHMARK(idleYield)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
