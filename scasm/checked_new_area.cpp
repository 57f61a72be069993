#include "scasm/checked_new_area.h"

#include <string>

#include "core/control_names.h"
#include "scasm/new_area_check.h"

namespace tl {

void CheckedNewArea::cmdAddArea_Click() {
    // LWM keeps only the name, in a file that no build reads.
    if (context_.state().options.area16N()) {
        Window& window = context_.window();
        const std::string problem =
            NewAreaCheck::problem(window.text(controls::txtArea),
                                  window.text(controls::txtElevation), context_.numbers());
        if (!problem.empty()) {
            window.showMessage(problem);
            return;
        }
    }
    capture_.cmdAddArea_Click();
}

}  // namespace tl
