#pragma once

#include <optional>
#include <string_view>

#include "checks/ground_check.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "common/write_behind.h"
#include "core/error_reporter.h"
#include "core/handler_context.h"
#include "core/process_launcher.h"
#include "core/window.h"
#include "model/build_state.h"
#include "scasm/flatten_writer.h"

namespace tl {

// Create bgl (s): reads flatten.txt, has every named area written as a source with its compile
// line in flatten.bat, appends the line that copies the area file and starts the batch.
class BuildCommand {
public:
    struct Outcome {
        int areasWritten = 0;
        int areasFailed = 0;
        // The copy line was written: the build read the whole file and met a usable area.
        bool copied = false;
        bool batchStarted = false;
    };

    // The build's own state is the program state's build state.
    BuildCommand(const HandlerContext& context, ProcessLauncher& launcher);

    // Checks the areas first; when they have problems, builds only when the user answers Build
    // (Cancel is the default). Nothing when the user cancelled.
    std::optional<Outcome> cmdCreateBGL_Click();

    // The checks before the build add the ground check that `maker` makes for the folder.
    void checkGround(GroundCheckMaker maker) { groundCheck_ = std::move(maker); }

    // The build; with startBatch false every file is written but the batch is not started.
    Outcome build(bool startBatch);

private:
    // One build's outcome and its writing, which runs beside the reading: areas' files are written
    // while the build reads and lays out the areas after them.
    struct Pass {
        Outcome& outcome;
        WriteBehind& writes;
    };
    // Areas laid out ahead of the writing at most.
    static constexpr std::size_t areasAhead = 8;

    // Two areas whose names give one source file refuse the build, before anything is written:
    // a Failure numbered 58 naming both.
    void refuseSharedSources() const;
    void readLine(std::string_view line, Pass& pass);
    void startArea(std::string_view name, Pass& pass);
    void addVertex(std::string_view line);
    // Has the area of the build state written: refused, or handed to the write-behind thread.
    void ProcessArea(Pass& pass);
    // Waits for the oldest area handed over and reports its failure under "ProcessArea".
    void finishOldestWrite(Pass& pass);
    // Waits for every area handed over, reporting their failures in order.
    void finishWrites(Pass& pass);

    BuildState& state_;
    const ProgramFolder& folder_;
    const NumberText& numbers_;
    GroundCheckMaker groundCheck_;
    ErrorReporter& reporter_;
    ProcessLauncher& launcher_;
    Window& window_;
    FlattenWriter writer_;
    bool headerSeen_ = false;
};

}  // namespace tl
