// A full redraw of the map at capacity into the window's picture, beside the drawing floor: the
// same primitives drawn into a picture of the same size and format with one painter call per
// batch of equal pen. Also the repaint and the yield a redraw makes after every outline edge.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <map>
#include <tuple>
#include <vector>

#include "bench/full_map.h"
#include "map/map_painter.h"
#include "tests/support/fake_event_pump.h"
#include "tests/support/fake_window.h"
#include "tests/support/recording_surface.h"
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
