#pragma once

#include <string>

#include "core/window.h"
#include "model/program_state.h"
#include "scasm/build_command.h"

namespace tl {

// The status lines below the designed form, written from the state: how many areas there are
// with the current area's vertex count, and the last command's outcome. A line is written again
// only when its text changes.
class StatusReport {
public:
    StatusReport(Window& window, const ProgramState& state) : window_(window), state_(state) {}

    // "No areas", else "Areas: N, current area: V vertices".
    static std::string areasText(const AreaTable& areas);
    // What a Create bgl (s) did: the sources written, those that failed, whether the batch
    // started.
    static std::string buildNotice(const BuildCommand::Outcome& outcome);

    void show();

private:
    Window& window_;
    const ProgramState& state_;
    bool shown_ = false;
    std::string areas_;
    std::string notice_;
};

}  // namespace tl
