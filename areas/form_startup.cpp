#include "areas/form_startup.h"

#include "common/colour.h"
#include "common/failure.h"
#include "common/folder_setup.h"
#include "core/control_names.h"
#include "core/option_marks.h"

namespace tl {

namespace {

constexpr float startExtent = 0.25f;
// The map's size in twips, its unit until the map is scaled in degrees.
constexpr float mapTwips = 4065;

}  // namespace

FormStartup::FormStartup(const HandlerContext& context, SimulatorLink& link, MapSurface& surface,
                         MapDrawing& drawing, Readers readers)
    : context_(context), link_(link), surface_(surface), drawing_(drawing), readers_(readers) {}

void FormStartup::Form_Load() {
    context_.errors().guard("Form_Load", [this] {
        ProgramState& state = context_.state();
        link_.close();

        state.view.mapWidth = startExtent;
        state.view.mapHeight = startExtent;
        state.view.mapHalfWidth = startExtent / 2;
        state.view.mapHalfHeight = startExtent / 2;

        state.resetCapture();

        firstActivate = true;
        surface_.setMarkerColour(colours::magenta);

        state.options.method = CaptureMethod::Area16N;
        OptionMarks(context_.window(), state.options, state.grid).showMethod();

        surface_.setScale({0, 0, mapTwips, mapTwips});
        surface_.setPenColour(colours::magenta);

        // A first start in a folder holding none of the program's files gets the defaults, so that
        // nothing is missing; defaults that cannot be written are reported missing below.
        const std::filesystem::path& folder = context_.folder().path();
        if (FolderSetup::holdsNone(folder)) {
            try {
                FolderSetup::writeDefaults(folder);
            } catch (const Failure&) {
            }
        }
        readers_.settings.readSettings();
        readers_.areas.readData();
        readers_.coverage.readHeaderData();
    });
}

void FormStartup::Form_Activate() {
    if (!context_.window().text(controls::txtArea).empty() && firstActivate) {
        drawing_.redrawMap();
    }
    firstActivate = false;
}

}  // namespace tl
