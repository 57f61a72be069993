#include <benchmark/benchmark.h>

#include <string>

#include "common/program_folder.h"
#include "map/map_painter.h"
#include "model/area_table.h"
#include "model/grid_settings.h"
#include "simlink/link_control.h"
#include "simlink/position_reader.h"
#include "simlink/position_tracker.h"
#include "simlink/posix/posix_transport.h"
#include "tests/support/fake_event_pump.h"
#include "tests/support/fake_transport.h"
#include "tests/support/fake_window.h"
#include "tests/support/recording_surface.h"
#include "tools/fsuipc-sim/sim_process.h"

namespace tl {
namespace {

// Everything one poll of the main loop touches while connected and polling with Plot Path on:
// the exchange, the labels, the path point, the marker and the path.
struct Poll {
    explicit Poll(FsuipcTransport& transport)
        : client(transport, [this](const std::string& text) { window.showMessage(text); }) {
        program.options.plotPath = true;
        link.composeMessages();
        client.fsuipcInitialization();
        link.connectLink();
    }

    void run(benchmark::State& state) {
        int polls = 0;
        for (auto _ : state) {
            tracker.plotPosition();
            // The fakes log every call; keep their memory bounded on long runs.
            if (++polls % 4096 == 0) {
                window.textLog.clear();
                surface.calls.clear();
            }
        }
        if (!link.connected() || !window.messages.empty()) {
            state.SkipWithError(window.messages.empty() ? "no link to the simulator"
                                                        : window.messages.front().c_str());
        } else if (window.text("lblLat").empty()) {
            state.SkipWithError("the position labels were never set");
        }
    }

    test::FakeWindow window;
    FsuipcClient client;
    LinkSettings linkSettings;
    LinkControl link{client, window, linkSettings};
    NumberText numbers;
    ErrorReporter errors{window};
    ProgramFolder folder{"."};
    ProgramState program;
    HandlerContext context{window, errors, folder, numbers, program};
    PositionReader reader{context, client, link};
    test::RecordingSurface surface;
    test::FakeEventPump pump;
    MapPainter painter{context, surface, link, pump};
    PositionTracker tracker{context, reader, surface, painter};
};

// fsuipc-sim flying its demo circuit, over the real POSIX transport.
void BM_plotPositionAgainstSim(benchmark::State& state) {
    const auto simulator =
        ProgramFolder::ofExecutable().path().parent_path() / "bin" / "fsuipc-sim";
    sim::SimProcess process(simulator.string(), {"--demo"});
    PosixTransport transport;
    Poll(transport).run(state);
}
BENCHMARK(BM_plotPositionAgainstSim)->Unit(benchmark::kMicrosecond);

// The same poll against the in-process stand-in: the cost of the program's own work.
void BM_plotPositionInProcess(benchmark::State& state) {
    test::FakeTransport transport;
    transport.memory.write<std::int64_t>(SimulatorMemory::latitudeOffset, 5095840000000000);
    transport.memory.write<std::int64_t>(SimulatorMemory::longitudeOffset, 438000000000000000);
    Poll(transport).run(state);
}
BENCHMARK(BM_plotPositionInProcess)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
