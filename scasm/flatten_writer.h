#pragma once

#include <filesystem>
#include <string>

#include "common/number_text.h"
#include "common/program_folder.h"
#include "core/error_reporter.h"
#include "scasm/build_state.h"

namespace tl {

// Writes the area of the build state as an Area16N source for the scenery compiler and appends the
// line that compiles it to flatten.bat, both in the program folder.
class FlattenWriter {
public:
    static constexpr const char* noticeLine = "; Flatten area source generated from flatten.txt";

    FlattenWriter(const BuildState& state, const ProgramFolder& folder, const NumberText& numbers,
                  ErrorReporter& reporter);

    // The files of one area: its compile line, appended to flatten.bat, and its source.
    struct AreaFiles {
        std::filesystem::path batch;
        std::string compileLine;
        std::filesystem::path source;
        std::string sourceText;

        void write() const;
    };

    // Refuses an area whose name cannot be a file name before anything of it is written. Failures
    // are reported under "ProcessArea"; returns true when the line and the source were written.
    bool ProcessArea();

    // The files of the area, for a caller that writes them itself; throws what ProcessArea
    // reports when it refuses the area.
    AreaFiles areaFiles() const;

private:
    std::string sourceText() const;
    void appendVertexLine(std::string& text, int slot) const;

    const BuildState& state_;
    const ProgramFolder& folder_;
    const NumberText& numbers_;
    ErrorReporter& reporter_;
};

}  // namespace tl
