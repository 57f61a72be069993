// edit-drill: area edits through the area editor, killed with SIGKILL over and over.
//
//   edit-drill edit FOLDER SEED START
//       Edits FOLDER/flatten.txt, which holds the first START edits of SEED, with edit START + 1
//       and on until killed; one report line "N" on standard output after each edit has returned.
//   edit-drill cycles EDITS FOLDER [SEED]
//       Runs edit-then-SIGKILL cycles on a fresh file in FOLDER until it holds EDITS edits, and
//       judges the file after each.

#include <unistd.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "editing/area_editor.h"
#include "tests/durability/edit_cycles.h"
#include "tests/durability/edit_plan.h"

namespace {

int usage() {
    std::cerr << "usage: edit-drill edit FOLDER SEED START\n"
                 "       edit-drill cycles EDITS FOLDER [SEED]\n";
    return 2;
}

int edit(const std::filesystem::path& folder, std::uint32_t seed, std::int64_t start) {
    const tl::NumberText numbers;
    const tl::durability::EditPlan plan(seed);
    tl::AreaEditor editor(folder / "flatten.txt", numbers, [] { return std::tm{}; });
    for (std::int64_t number = start + 1;; ++number) {
        editor.perform([&](const tl::AreaModel& model) { return plan.edit(model, number); });
        const std::string report = std::to_string(number) + "\n";
        if (write(STDOUT_FILENO, report.data(), report.size()) !=
            static_cast<ssize_t>(report.size())) {
            return 1;
        }
    }
}

int cycles(std::int64_t edits, const std::filesystem::path& folder, std::uint32_t seed) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    std::filesystem::create_directories(folder);
    tl::durability::EditCycles drill(self, folder, seed);
    int cycle = 0;
    while (drill.edits() < edits) {
        ++cycle;
        const auto outcome = drill.runCycle();
        if (!outcome.sound) {
            std::cout << "kill cycle " << cycle << " failed: " << outcome.evidence << "\n"
                      << "file: " << drill.areaFile().string() << "\n"
                      << "seed: " << seed << "\n";
            return 1;
        }
    }
    std::cout << cycle << " kill cycles over " << drill.edits()
              << " edits, every file whole and one of the versions the edits made; "
              << drill.killsBeforeARename() << " kills came before an edit's rename, seed " << seed
              << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "edit" && argc == 5) {
            return edit(argv[2], static_cast<std::uint32_t>(std::stoul(argv[3])),
                        std::stoll(argv[4]));
        }
        if (mode == "cycles" && (argc == 4 || argc == 5)) {
            const std::uint32_t seed =
                argc > 4 ? static_cast<std::uint32_t>(std::stoul(argv[4])) : std::random_device{}();
            return cycles(std::stoll(argv[2]), argv[3], seed);
        }
        return usage();
    } catch (const std::exception& error) {
        std::cerr << "edit-drill: " << error.what() << "\n";
        return 2;
    }
}
