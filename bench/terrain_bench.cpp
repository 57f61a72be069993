#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "bench/full_area_file.h"
#include "common/text_file.h"
#include "program/program_command_line.h"
#include "terrain/system_file_mapper.h"
#include "terrain/terrain_survey.h"
#include "tests/support/temp_folder.h"
#include "tests/support/terrain_tiles.h"

namespace tl {
namespace {

// Rolling ground: every sample differs from its neighbours, so that nothing is cheaper than real.
std::int16_t rolling(int row, int column) {
    return static_cast<std::int16_t>(400 + 50 * std::sin(row * 0.01) +
                                     30 * std::cos(column * 0.013));
}

// A counter-clockwise circle of 64 vertices, `radius` metres round the point.
std::vector<GroundSurvey::Point> airport(double lat, double lon, double radius) {
    const double metresPerDegree = 111320;
    std::vector<GroundSurvey::Point> points;
    for (int i = 0; i < 64; ++i) {
        const double angle = 2 * std::numbers::pi * i / 64;
        points.push_back({lat + radius * std::sin(angle) / metresPerDegree,
                          lon + radius * std::cos(angle) /
                                    (metresPerDegree * std::cos(lat * std::numbers::pi / 180))});
    }
    return points;
}

// The resident memory of the process in bytes.
long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// terralevel --ground on a full area file (128 x 512) over its 3-arc-second tile.
void groundOfAFullAreaFile(benchmark::State& state) {
    test::TempFolder folder;
    TextFile::writeLines(folder / "flatten.txt", bench::fullAreaFile());
    std::filesystem::create_directory(folder / "dem");
    test::writeTile(folder / "dem" / "N47W009.hgt", 1201, rolling);
    const ProgramFolder programFolder(folder.path());
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const auto status = runProgramCommandLine({"--ground"}, programFolder, out, err);
        if (status != 0) {
            state.SkipWithError(("--ground failed: " + err.str()).c_str());
            break;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(groundOfAFullAreaFile)->Unit(benchmark::kMillisecond);

// An airport-sized area, 2 km across, over a 1-arc-second tile: the tile listed and mapped, the
// ground samples, the median and the edge step, from a cold start each time.
void airportOverAOneArcSecondTile(benchmark::State& state) {
    test::TempFolder folder;
    test::writeTile(folder / "N47E008.hgt", 3601, rolling);
    const auto area = airport(47.46, 8.55, 1000);
    SystemFileMapper mapper;
    std::size_t samples = 0;
    for (auto _ : state) {
        TileSet tiles(folder.path(), mapper);
        TerrainSurvey survey(tiles);
        const auto ground = survey.ground(area);
        samples = ground.figures.samples;
        benchmark::DoNotOptimize(survey.edgeStep(area, ground.figures.suggested));
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(airportOverAOneArcSecondTile)->Unit(benchmark::kMillisecond);

// Four 1-arc-second tiles mapped, an airport surveyed in each and one across their shared
// corner: the resident memory this adds to the program's own, in MB.
void memoryOfFourOneArcSecondTiles(benchmark::State& state) {
    test::TempFolder folder;
    for (const int lat : {47, 48}) {
        for (const int lon : {8, 9}) {
            test::writeTile(folder / TileName::of({lat, lon}), 3601, rolling);
        }
    }
    SystemFileMapper mapper;
    double addedMegabytes = 0;
    for (auto _ : state) {
        const long before = residentBytes();
        TileSet tiles(folder.path(), mapper);
        TerrainSurvey survey(tiles);
        for (const auto& [lat, lon] :
             {std::pair{47.5, 8.5}, {47.5, 9.5}, {48.5, 8.5}, {48.5, 9.5}, {48.0, 9.0}}) {
            const auto area = airport(lat, lon, 1000);
            benchmark::DoNotOptimize(survey.edgeStep(area, survey.ground(area).figures.median));
        }
        addedMegabytes = static_cast<double>(residentBytes() - before) / (1024 * 1024);
    }
    state.counters["added_MB"] = addedMegabytes;
}
BENCHMARK(memoryOfFourOneArcSecondTiles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tl
