#include "core/option_marks.h"

#include <array>

#include "core/control_names.h"

namespace tl {

namespace {

constexpr std::array<OptionMarks::Switch, 8> switchTable{{
    {&Options::sound, controls::mnuSound},
    {&Options::plotPath, controls::mnuPlotPath},
    {&Options::counter, controls::mnuCounter},
    {&Options::allAreas, controls::mnuAllAreas},
    {&Options::areaNumbers, controls::mnuAreaNumbers},
    {&Options::grid, controls::mnuGrid},
    {&Options::coords, controls::mnuCoords},
    {&Options::followAircraft, controls::mnuFollowAircraft},
}};

}  // namespace

std::span<const OptionMarks::Switch> OptionMarks::switches() {
    return switchTable;
}

void OptionMarks::show(bool Options::*option) const {
    for (const Switch& s : switchTable) {
        if (s.option == option) {
            window_.setChecked(s.entry, options_.*option);
        }
    }
    if (option == &Options::counter) {
        window_.setVisible(controls::lblPC, options_.counter);
    }
}

void OptionMarks::showGridLod() const {
    for (std::size_t index = 0; index < controls::mnuGridLod.size(); ++index) {
        window_.setChecked(controls::mnuGridLod[index],
                           grid_.gridLod == static_cast<int>(index) + GridSettings::lowestGridLod);
    }
}

void OptionMarks::showMethod() const {
    window_.setChecked(controls::mnuMethodArea16N, options_.area16N());
    window_.setChecked(controls::mnuMethodLWM, !options_.area16N());
}

}  // namespace tl
