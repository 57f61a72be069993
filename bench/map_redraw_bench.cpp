#include <benchmark/benchmark.h>

#include <string>

#include "bench/full_map.h"
#include "map/map_painter.h"
#include "tests/support/fake_event_pump.h"
#include "tests/support/fake_window.h"

namespace tl {
namespace {

// A surface that only counts what it is asked to draw.
class CountingSurface : public MapSurface {
public:
    void clear() override { ++calls; }
    SurfaceScale scale() const override { return scale_; }
    void setScale(const SurfaceScale& scale) override { scale_ = scale; }
    void setPenColour(Colour) override { ++calls; }
    void setPenWidth(int) override { ++calls; }
    void setCurrentPoint(float, float) override { ++calls; }
    void point(float x, float y) override { sum += x + y; }
    void point(float x, float y, Colour) override { sum += x + y; }
    void lineTo(float x, float y, Colour) override { sum += x + y; }
    void line(float x1, float y1, float x2, float y2) override { sum += x1 + y1 + x2 + y2; }
    void text(std::string_view text) override { calls += text.size(); }
    void setMarkerColour(Colour) override {}
    void moveMarker(float, float) override {}
    MarkerSize markerSize() const override { return {}; }
    void useDefaultPointer() override {}
    void useCursorFile(const std::filesystem::path&) override {}

    double sum = 0;
    std::size_t calls = 0;

private:
    SurfaceScale scale_;
};

// The full map drawn against a surface that only counts.
void BM_RedrawMapAtCapacity(benchmark::State& state) {
    CountingSurface surface;
    surface.setScale(bench::FullMap::view);
    bench::FullMap map;
    test::FakeWindow window;
    test::FakeEventPump pump;
    ErrorReporter errors(window);
    MapPainter painter(map.context(window, errors), surface, map.link, pump);

    for (auto _ : state) {
        painter.redrawMap();
        benchmark::DoNotOptimize(surface.sum);
    }
    if (!window.messages.empty()) {
        state.SkipWithError("the redraw reported a failure");
    }
    state.counters["yields/redraw"] =
        static_cast<double>(pump.yields) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RedrawMapAtCapacity)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
