#include <benchmark/benchmark.h>

#include "bench/full_area_file.h"
#include "common/text_file.h"
#include "editing/area_editor.h"
#include "tests/support/temp_folder.h"

namespace tl {
namespace {

// One vertex moved in a full area file (128 x 512) and the window's table refilled: the file is
// read back to see whether it changed, and rewritten whole, synced and renamed. The target is
// under 30 ms.
void moveAVertexInAFullAreaFile(benchmark::State& state) {
    test::TempFolder folder;
    TextFile::writeLines(folder / "flatten.txt", bench::fullAreaFile());
    const NumberText numbers;
    AreaEditor editor(folder / "flatten.txt", numbers, [] { return std::tm{}; });
    AreaTable table;
    editor.model();
    double lat = 47.5;
    for (auto _ : state) {
        lat = lat == 47.5 ? 47.6 : 47.5;
        editor.perform([lat](const AreaModel& m) {
            return AreaEdit::moveVertex(m, 63, 255, {lat, -8.1});
        });
        editor.model().fillTable(table);
    }
    if (table.areaCount != AreaTable::maxAreas || table.areaPoints(64, 256).lat != lat) {
        state.SkipWithError("the edit did not reach the table");
    }
}
BENCHMARK(moveAVertexInAFullAreaFile)->Unit(benchmark::kMillisecond);

// The same edit undone and redone.
void undoAndRedoInAFullAreaFile(benchmark::State& state) {
    test::TempFolder folder;
    TextFile::writeLines(folder / "flatten.txt", bench::fullAreaFile());
    const NumberText numbers;
    AreaEditor editor(folder / "flatten.txt", numbers, [] { return std::tm{}; });
    editor.perform([](const AreaModel& m) { return AreaEdit::deleteArea(m, 63); });
    bool undone = false;
    for (auto _ : state) {
        undone = undone ? !editor.redo() : editor.undo();
    }
    if (editor.model().areas.size() != (undone ? 128u : 127u)) {
        state.SkipWithError("undo and redo did not alternate");
    }
}
BENCHMARK(undoAndRedoInAFullAreaFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
