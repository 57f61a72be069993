// Time from a position change in the simulator to the map painting the marker at the new place,
// with Terralevel's own main loop, Qt event pump, window and steady clock, polling at the period
// given as the argument (0: the loop without pause). The simulator is the in-process stand-in; it
// moves the aircraft at random moments, a window event apart from the loop's beat. Target: at
// most two poll periods. Run offscreen: QT_QPA_PLATFORM=offscreen bench/poll_latency_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/steady_clock.h"
#include "program/terralevel.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_folder.h"
#include "ui/main_window.h"
#include "ui/map_widget.h"
#include "ui/qt_event_pump.h"

namespace tl {
namespace {

constexpr int changes = 40;

class NoLauncher : public ProcessLauncher {
public:
    void startBatch(const std::filesystem::path&, const std::filesystem::path&) override {}
};

// Moves the aircraft east at random moments and notes, at the first paint of the map after a poll
// has read the new place, how long the change took to show.
class MovingAircraft : public QObject {
public:
    MovingAircraft(test::FakeTransport& transport, const Terralevel& program, const Clock& clock,
                   std::chrono::milliseconds period)
        : transport_(transport),
          program_(program),
          clock_(clock),
          // The next change comes one to three periods (at least 20 ms) after a change showed.
          delay_(std::max<int>(20, static_cast<int>(period.count())),
                 3 * std::max<int>(20, static_cast<int>(period.count()))) {
        place(lon_);
    }

    void scheduleChange() {
        QTimer::singleShot(delay_(random_), Qt::PreciseTimer, [this] {
            lon_ += 0.001;
            place(lon_);
            changedAt_ = clock_.now();
            waiting_ = true;
        });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && waiting_ && program_.aircraft().planeLon == lon_) {
            waiting_ = false;
            latencies.push_back(
                std::chrono::duration<double, std::milli>(clock_.now() - changedAt_).count());
            scheduleChange();
        }
        return false;
    }

    std::vector<double> latencies;

private:
    void place(double lon) {
        transport_.memory.write<std::int64_t>(
            SimulatorMemory::latitudeOffset,
            std::llround(47.46 * 10001750.0 * 65536.0 * 65536.0 / 90.0));
        transport_.memory.write<std::int64_t>(SimulatorMemory::longitudeOffset,
                                              static_cast<std::int64_t>(std::ldexp(lon / 360, 64)));
    }

    test::FakeTransport& transport_;
    const Terralevel& program_;
    const Clock& clock_;
    std::mt19937 random_{16};
    std::uniform_int_distribution<int> delay_;
    double lon_ = 8.55;
    Clock::TimePoint changedAt_;
    bool waiting_ = false;
};

void positionChangeToMarkerPainted(benchmark::State& state) {
    const std::chrono::milliseconds period(state.range(0));
    test::TempFolder folder;
    folder.write("flatten.ini", "poll=" + std::to_string(period.count()) + "\r\n");
    folder.write("Tilebound.dat", "");
    MainWindow window;
    window.setMessagePresenter(
        [&state](std::string_view text) { state.SkipWithError(std::string(text).c_str()); });
    QtEventPump pump;
    NoLauncher launcher;
    test::FakeTransport transport;
    SteadyClock clock;
    Terralevel program(window, window.surface(), pump, launcher, transport,
                       ProgramFolder(folder.path()), NumberText('.'), clock);
    window.setEvents(program);
    MovingAircraft aircraft(transport, program, clock, period);
    window.widget()->findChild<MapWidget*>()->installEventFilter(&aircraft);

    for (auto _ : state) {
        aircraft.latencies.clear();
        aircraft.scheduleChange();
        QTimer exitWhenDone;
        QObject::connect(&exitWhenDone, &QTimer::timeout, [&] {
            if (aircraft.latencies.size() >= changes) {
                program.cmdExit_Click();
            }
        });
        exitWhenDone.start(100);
        program.Main();
    }
    if (aircraft.latencies.size() < changes) {
        state.SkipWithError("the marker did not follow every change");
        return;
    }
    std::sort(aircraft.latencies.begin(), aircraft.latencies.end());
    double sum = 0;
    for (const double ms : aircraft.latencies) {
        sum += ms;
    }
    state.counters["mean_ms"] = sum / static_cast<double>(aircraft.latencies.size());
    state.counters["p95_ms"] = aircraft.latencies[aircraft.latencies.size() * 95 / 100];
    state.counters["max_ms"] = aircraft.latencies.back();
    state.counters["max_periods"] =
        period.count() == 0 ? 0.0 : aircraft.latencies.back() / static_cast<double>(period.count());
}
BENCHMARK(positionChangeToMarkerPainted)
    ->Arg(0)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
