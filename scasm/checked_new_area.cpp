#include "scasm/checked_new_area.h"

#include <string>

#include "core/control_names.h"
#include "scasm/new_area_check.h"

namespace tl {

void CheckedNewArea::cmdAddArea_Click() {
    // LWM keeps only the name, in a file that no build reads.
    if (window_.isChecked(controls::mnuMethodArea16N)) {
        const std::string problem = NewAreaCheck::problem(
            window_.text(controls::txtArea), window_.text(controls::txtElevation), numbers_);
        if (!problem.empty()) {
            window_.showMessage(problem);
            return;
        }
    }
    capture_.cmdAddArea_Click();
}

}  // namespace tl
