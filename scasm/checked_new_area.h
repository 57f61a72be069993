#pragma once

#include "areas/capture_commands.h"
#include "core/handler_context.h"

namespace tl {

// New Area with the checks before it: with Area16N selected, a name or an elevation that the
// build could not use is refused in one message box, and nothing is written or counted.
class CheckedNewArea {
public:
    CheckedNewArea(HandlerContext context, CaptureCommands& capture)
        : context_(context), capture_(capture) {}

    void cmdAddArea_Click();

private:
    HandlerContext context_;
    CaptureCommands& capture_;
};

}  // namespace tl
