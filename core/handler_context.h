#pragma once

#include "common/number_text.h"
#include "common/program_folder.h"
#include "core/error_reporter.h"
#include "core/window.h"
#include "model/program_state.h"

namespace tl {

// What every handler works with: the window it shows the state in, the error reporting, the
// program folder, the number text and the program's state. Handlers keep a copy; the referenced
// objects outlive them.
class HandlerContext {
public:
    HandlerContext(Window& window, ErrorReporter& errors, const ProgramFolder& folder,
                   const NumberText& numbers, ProgramState& state)
        : window_(&window),
          errors_(&errors),
          folder_(&folder),
          numbers_(&numbers),
          state_(&state) {}

    Window& window() const { return *window_; }
    ErrorReporter& errors() const { return *errors_; }
    const ProgramFolder& folder() const { return *folder_; }
    const NumberText& numbers() const { return *numbers_; }
    ProgramState& state() const { return *state_; }

private:
    Window* window_;
    ErrorReporter* errors_;
    const ProgramFolder* folder_;
    const NumberText* numbers_;
    ProgramState* state_;
};

}  // namespace tl
