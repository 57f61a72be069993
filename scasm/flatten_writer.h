#pragma once

#include <filesystem>
#include <string>

#include "common/number_text.h"
#include "common/program_folder.h"
#include "model/build_state.h"

namespace tl {

// Lays out the area of the build state as an Area16N source for the scenery compiler, with the
// line of flatten.bat that compiles it, both for the program folder.
class FlattenWriter {
public:
    static constexpr const char* noticeLine = "; Flatten area source generated from flatten.txt";

    FlattenWriter(const BuildState& state, const ProgramFolder& folder, const NumberText& numbers);

    // The files of one area, named by the file base of its name: its compile line, appended to
    // flatten.bat, and its source.
    struct AreaFiles {
        std::filesystem::path batch;
        std::string compileLine;
        std::filesystem::path source;
        std::string sourceText;

        // The line first, then the source; a source that cannot be written leaves the line.
        void write() const;
    };

    // The files of the area. An area whose name cannot be a file name, or whose vertex index is
    // outside the slots, is refused with a Failure, before anything of it is written.
    AreaFiles areaFiles() const;

private:
    std::string sourceText() const;
    void appendVertexLine(std::string& text, int slot) const;

    const BuildState& state_;
    const ProgramFolder& folder_;
    const NumberText& numbers_;
};

}  // namespace tl
