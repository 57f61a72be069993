#pragma once

#include "areas/capture_commands.h"
#include "common/number_text.h"
#include "core/window.h"

namespace tl {

// New Area with the checks before it: with Area16N selected, a name or an elevation that the
// build could not use is refused in one message box, and nothing is written or counted.
class CheckedNewArea {
public:
    CheckedNewArea(Window& window, const NumberText& numbers, CaptureCommands& capture)
        : window_(window), numbers_(numbers), capture_(capture) {}

    void cmdAddArea_Click();

private:
    Window& window_;
    const NumberText& numbers_;
    CaptureCommands& capture_;
};

}  // namespace tl
