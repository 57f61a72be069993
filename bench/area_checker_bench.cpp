// The checks before a build on a full area file (128 areas of 512 vertices): compare with
// BM_BuildFullAreaFile of scasm_build_bench, which the checks must stay well below.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "areas/area_document.h"
#include "checks/area_checker.h"
#include "common/number_text.h"
#include "common/text_file.h"
#include "tests/support/temp_folder.h"

namespace {

// 128 counter-clockwise circles of 512 vertices with the full digits of captured positions, so
// that every area takes every test.
std::string fullAreaFile(const tl::NumberText& numbers) {
    std::string text;
    for (int area = 1; area <= 128; ++area) {
        text += "\r\n#Area " + std::to_string(area) + "\r\n";
        text += numbers.format(400.0f + static_cast<float>(area) / 8) + "\r\n";
        for (int k = 0; k < 512; ++k) {
            const double angle = 2 * std::numbers::pi * k / 512;
            const double lat = 47.4581234567891 + area * 0.0137 + 0.004 * std::sin(angle);
            const double lon = 8.5491234567891 - area * 0.0211 + 0.006 * std::cos(angle);
            text += numbers.format(lat) + " " + numbers.format(lon) + "\r\n";
        }
    }
    return text;
}

// The areas already read: the checks alone.
void BM_CheckFullAreaFile(benchmark::State& st) {
    const tl::NumberText numbers;
    const tl::AreaDocument document = tl::AreaDocument::parse(fullAreaFile(numbers), numbers);
    const tl::AreaChecker checker(numbers);
    for (auto _ : st) {
        const auto problems = checker.check(document);
        if (!problems.empty()) {
            st.SkipWithError(problems.front().text().c_str());
            break;
        }
        benchmark::DoNotOptimize(problems);
    }
}
BENCHMARK(BM_CheckFullAreaFile)->Unit(benchmark::kMillisecond);

// What a build adds before it starts: reading flatten.txt once more, then the checks.
void BM_ReadAndCheckFullAreaFile(benchmark::State& st) {
    const tl::NumberText numbers;
    tl::test::TempFolder folder;
    const auto file = folder / "flatten.txt";
    tl::TextFile::writeText(file, fullAreaFile(numbers));
    const tl::AreaChecker checker(numbers);
    for (auto _ : st) {
        const auto problems = checker.check(tl::AreaDocument::read(file, numbers));
        benchmark::DoNotOptimize(problems);
    }
}
BENCHMARK(BM_ReadAndCheckFullAreaFile)->Unit(benchmark::kMillisecond);

}  // namespace
