#include "scasm/checked_new_area.h"

#include <string>

#include "areas/file_names.h"
#include "checks/new_area_check.h"
#include "common/failure.h"
#include "common/text_file.h"
#include "core/control_names.h"

namespace tl {

void CheckedNewArea::cmdAddArea_Click() {
    // LWM keeps only the name, in a file that no build reads.
    if (context_.state().options.area16N()) {
        Window& window = context_.window();
        const std::string problem = NewAreaCheck::problem(window.text(controls::txtArea),
                                                          window.text(controls::txtElevation),
                                                          context_.numbers(), namesInUse());
        if (!problem.empty()) {
            window.showMessage(problem);
            return;
        }
    }
    capture_.cmdAddArea_Click();
}

std::vector<NameClashes::Named> CheckedNewArea::namesInUse() const {
    const auto file = context_.folder().file(files::areaFile);
    // No file has no names; one that cannot be read is reported by the capture's own write.
    try {
        return TextFile::exists(file) ? NameClashes::namesIn(file)
                                      : std::vector<NameClashes::Named>{};
    } catch (const Failure&) {
        return {};
    }
}

}  // namespace tl
