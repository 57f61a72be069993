// Export and import of a full area file (128 areas of 512 vertices), each in GeoJSON and KML. The
// export is the whole command: flatten.txt read, the text written and renamed into place. The
// import reads the exported file and appends its areas, in one durable write, to an empty
// flatten.txt, which each round deletes first. Target: under 50 ms each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "common/number_text.h"
#include "common/text_file.h"
#include "interchange/area_export.h"
#include "interchange/area_import.h"
#include "tests/support/full_area_file.h"
#include "tests/support/temp_folder.h"

namespace {

struct FullFile {
    explicit FullFile(const char* exportName) : exported(folder / exportName) {
        tl::TextFile::writeLines(folder / "flatten.txt", tl::test::fullAreaFileLines(numbers));
        tl::AreaExport::run(folder / "flatten.txt", exported, numbers);
    }

    tl::test::TempFolder folder;
    tl::test::TempFolder target;
    tl::NumberText numbers;
    std::filesystem::path exported;
};

void exportFullFile(benchmark::State& state, const char* name) {
    FullFile file(name);
    for (auto _ : state) {
        const auto outcome =
            tl::AreaExport::run(file.folder / "flatten.txt", file.exported, file.numbers);
        benchmark::DoNotOptimize(outcome.areas);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(file.exported)));
}

void importFullFile(benchmark::State& state, const char* name) {
    FullFile file(name);
    const auto areaFile = file.target / "flatten.txt";
    for (auto _ : state) {
        state.PauseTiming();
        tl::TextFile::remove(areaFile);
        state.ResumeTiming();
        const auto outcome = tl::AreaImport::append(tl::AreaImport::readFile(file.exported),
                                                    areaFile, file.numbers, {});
        if (outcome.imported != 128) {
            state.SkipWithError("not every area was imported");
        }
    }
}

// The reading alone, without the append and its flush to the disk.
void readFullFile(benchmark::State& state, const char* name) {
    FullFile file(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tl::AreaImport::readFile(file.exported).areas.size());
    }
}

BENCHMARK_CAPTURE(exportFullFile, geojson, "areas.geojson")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportFullFile, kml, "areas.kml")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(importFullFile, geojson, "areas.geojson")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(importFullFile, kml, "areas.kml")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readFullFile, geojson, "areas.geojson")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readFullFile, kml, "areas.kml")->Unit(benchmark::kMillisecond);

}  // namespace
