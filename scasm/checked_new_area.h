#pragma once

#include <vector>

#include "areas/capture_commands.h"
#include "checks/name_clashes.h"
#include "core/handler_context.h"

namespace tl {

// New Area with the checks before it: with Area16N selected, a name or an elevation that the
// build could not use, or a name that an area of flatten.txt has already (without regard to
// case), is refused in one message box, and nothing is written or counted.
class CheckedNewArea {
public:
    CheckedNewArea(HandlerContext context, CaptureCommands& capture)
        : context_(context), capture_(capture) {}

    void cmdAddArea_Click();

private:
    std::vector<NameClashes::Named> namesInUse() const;

    HandlerContext context_;
    CaptureCommands& capture_;
};

}  // namespace tl
