#include "areas/capture_commands.h"

#include <string>

#include "areas/area_growth.h"
#include "areas/file_names.h"
#include "common/colour.h"
#include "common/failure.h"
#include "common/text_file.h"
#include "core/control_names.h"

namespace tl {

namespace {

constexpr double metresPerFoot = 0.3048;

}  // namespace

CaptureCommands::CaptureCommands(const HandlerContext& context, PositionSource& position,
                                 MapDrawing& drawing, MapSurface& surface,
                                 const SimulatorLink& link)
    : context_(context),
      state_(context.state()),
      position_(position),
      drawing_(drawing),
      surface_(surface),
      link_(link) {}

void CaptureCommands::cmdAddArea_Click() {
    context_.errors().guard("cmdAddArea", [this] {
        Window& window = context_.window();
        // Appended, not "#" + text: GCC 12 at -O3 takes that sum for an overlapping copy (a false
        // -Wrestrict alarm).
        std::string name(1, '#');
        name += window.text(controls::txtArea);
        if (!state_.options.area16N()) {
            TextFile::appendLines(context_.folder().file(files::lwmFile), {name}, true);
            return;
        }
        AreaTable& table = state_.areas;
        if (table.areaCount >= AreaTable::maxAreas) {
            throw Failure(
                FailureCode::IndexOutOfRange,
                "the table holds at most " + std::to_string(AreaTable::maxAreas) + " areas");
        }
        TextFile::appendLines(context_.folder().file(files::areaFile),
                              {"", name, window.text(controls::txtElevation)}, true);
        state_.path.pathCount = 0;
        startArea(table);
        drawing_.redrawMap();
    });
}

void CaptureCommands::cmdAddVertex_Click() {
    context_.errors().guard("cmdAddVertex", [this] {
        AreaTable& table = state_.areas;
        if (table.areaCount < 1) {
            context_.window().showMessage("Please add a New Area before continuing.");
            return;
        }
        if (!link_.connected()) {
            context_.window().showMessage(staleRefusal);
            return;
        }
        if (table.vertexCount >= AreaTable::maxVertices) {
            throw Failure(
                FailureCode::IndexOutOfRange,
                "an area holds at most " + std::to_string(AreaTable::maxVertices) + " vertices");
        }
        const NumberText& numbers = context_.numbers();
        const AircraftPosition& aircraft = state_.aircraft;
        TextFile::appendLines(
            context_.folder().file(files::areaFile),
            {numbers.format(aircraft.planeLat) + " " + numbers.format(aircraft.planeLon)}, true);

        position_.getPosition();
        const double lat = aircraft.planeLat;
        const double lon = aircraft.planeLon;

        // The mark sits a little off the aircraft so that the marker does not hide it.
        const MarkerSize marker = surface_.markerSize();
        const double k = lon < 0 ? -0.05 : 0.0;
        surface_.setPenWidth(3);
        surface_.point(static_cast<float>(lon - k * marker.width),
                       static_cast<float>(lat + 0.2 * marker.height), colours::blue);

        addVertex(table, lat, lon);

        if (state_.options.sound) {
            context_.window().beep();
        }
    });
}

void CaptureCommands::cmdLinkVertices_Click() {
    const AreaTable& table = state_.areas;
    if (table.areaCount > 0) {
        drawing_.LinkVertices(table.areaCount, table.areaVertexCount(table.areaCount),
                              colours::blue, colours::blue, 1);
    }
}

void CaptureCommands::txtElevation_DblClick() {
    Window& window = context_.window();
    const NumberText& numbers = context_.numbers();
    try {
        const double feet = numbers.parse(window.text(controls::txtElevation));
        window.setText(controls::txtElevation, numbers.format(feet * metresPerFoot));
    } catch (const Failure&) {
        // Not a number: the box keeps the text the user typed.
    }
}

}  // namespace tl
