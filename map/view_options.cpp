#include "map/view_options.h"

#include "core/control_names.h"

namespace tl {

ViewOptions::ViewOptions(const HandlerContext& context, MapSurface& surface, MapDrawing& drawing,
                         const CoverageLookup& coverage)
    : context_(context),
      state_(context.state()),
      surface_(surface),
      drawing_(drawing),
      coverage_(coverage),
      marks_(context.window(), state_.options, state_.grid) {}

void ViewOptions::toggle(bool Options::*option) {
    state_.options.*option = !(state_.options.*option);
    marks_.show(option);
}

void ViewOptions::mnuSound_Click() {
    toggle(&Options::sound);
}

void ViewOptions::mnuPlotPath_Click() {
    toggle(&Options::plotPath);
}

void ViewOptions::mnuCounter_Click() {
    toggle(&Options::counter);
}

void ViewOptions::mnuAllAreas_Click() {
    toggle(&Options::allAreas);
}

void ViewOptions::mnuAreaNumbers_Click() {
    toggle(&Options::areaNumbers);
}

void ViewOptions::mnuGrid_Click() {
    toggle(&Options::grid);
    drawing_.redrawMap();
}

void ViewOptions::mnuCoords_Click() {
    toggle(&Options::coords);
}

void ViewOptions::mnuFollowAircraft_Click() {
    toggle(&Options::followAircraft);
}

void ViewOptions::mnuGridLod_Click(int index) {
    if (index < 0 || index >= gridLodEntries) {
        return;
    }
    state_.grid.gridLod = static_cast<std::int16_t>(index + GridSettings::lowestGridLod);
    marks_.showGridLod();
    drawing_.redrawMap();
}

void ViewOptions::dropCapturedAreas() {
    state_.resetCapture();
    Window& window = context_.window();
    window.setText(controls::txtArea, "");
    window.setText(controls::txtElevation, "");
    surface_.clear();
    drawing_.redrawMap();
}

void ViewOptions::selectMethod(CaptureMethod method) {
    // Captures are given up only when the method really changes.
    if (state_.options.method != method) {
        dropCapturedAreas();
    }
    state_.options.method = method;
    marks_.showMethod();
    context_.window().setCaption(method == CaptureMethod::LWM ? "Terralevel - LWM"
                                                              : "Terralevel - Area16N");
}

void ViewOptions::mnuMethodArea16N_Click() {
    selectMethod(CaptureMethod::Area16N);
}

void ViewOptions::mnuMethodLWM_Click() {
    selectMethod(CaptureMethod::LWM);
    context_.window().setText(controls::txtArea, coverage_.coveringFile());
}

}  // namespace tl
