#include "map/map_mouse.h"

#include <string>
#include <string_view>

#include "areas/file_names.h"
#include "common/degrees_minutes.h"
#include "common/failure.h"
#include "common/integer_conversion.h"
#include "common/text_file.h"
#include "core/control_names.h"

namespace tl {

MapMouse::MapMouse(const HandlerContext& context, MapSurface& surface, MapDrawing& drawing,
                   CoverageLookup& coverage)
    : context_(context), surface_(surface), drawing_(drawing), coverage_(coverage) {}

std::filesystem::path MapMouse::dragCursor() const {
    // The current folder first, then the program's own folder.
    const std::filesystem::path local(files::cursorFile);
    if (TextFile::exists(local)) {
        return local;
    }
    const std::filesystem::path shipped = context_.folder().file(files::cursorFile);
    if (TextFile::exists(shipped)) {
        return shipped;
    }
    throw Failure(FailureCode::FileNotFound, std::string(files::cursorFile));
}

void MapMouse::picMap_MouseDown(const MouseEvent& event) {
    // The drag start is kept even when the pointer cannot be loaded, so that the release pans from
    // this press and not from an older one.
    dragStartX = event.x;
    dragStartY = event.y;
    context_.errors().guard("picMap_MouseDown", [&] { surface_.useCursorFile(dragCursor()); });
}

std::string MapMouse::positionText(double degrees) const {
    if (context_.state().options.coords) {
        return Dd2DMm(degrees, context_.numbers());
    }
    return context_.numbers().pattern(degrees, "0.0000");
}

void MapMouse::picMap_MouseMove(const MouseEvent& event) {
    context_.errors().guard("picMap_MouseMove", [&] {
        Window& window = context_.window();
        const double x = event.x;
        const double y = event.y;
        const LodCell cell = LodCell::at(y, x);
        window.setText(controls::lblMouseX, positionText(x));
        window.setText(controls::lblMouseY, positionText(y));
        window.setText(controls::lblLOD08cellX, std::to_string(cell.column8) + ",");
        window.setText(controls::lblLOD08cellY, std::to_string(cell.row8));
        window.setText(controls::lblLOD13AreaX, std::to_string(cell.column13) + ",");
        window.setText(controls::lblLOD13AreaY, std::to_string(cell.row13));
        cell_ = cell;
        coverage_.HypeFIle(y, x);
    });
}

void MapMouse::picMap_MouseUp(const MouseEvent& event) {
    context_.errors().guard("picMap_MouseUp", [&] {
        const double dx = dragStartX - event.x;
        const double dy = dragStartY - event.y;
        surface_.useDefaultPointer();
        SurfaceScale scale = surface_.scale();
        scale.left = static_cast<float>(scale.left + dx);
        scale.top = static_cast<float>(scale.top + dy);
        surface_.setScale(scale);
        drawing_.redrawMap();
    });
}

std::string MapMouse::captureLine() const {
    const double elevation =
        context_.numbers().leadingNumber(context_.window().text(controls::txtElevation));
    std::int16_t whole = truncToInt16(elevation);
    std::int16_t fraction = toInt16((elevation - whole) * 128.0);
    if (fraction == 128 || fraction == -128) {
        // A fraction that rounds to a whole metre carries into the metres.
        fraction = 0;
        whole = toInt16(elevation >= 0 ? whole + 1.0 : whole - 1.0);
    }
    if (!cell_) {
        throw Failure(FailureCode::InvalidCall, "no cell under the pointer yet");
    }
    return std::to_string(cell_->column8) + " " + std::to_string(cell_->row8) + " " +
           std::to_string(cell_->column13) + " " + std::to_string(cell_->row13) + " " +
           std::to_string(whole) + " " + std::to_string(fraction);
}

void MapMouse::picMap_DblClick() {
    context_.errors().guard("picMap_DblClick", [&] {
        TextFile::appendLines(context_.folder().file(files::lwmFile), {captureLine()}, true);
        if (context_.state().options.sound) {
            context_.window().beep();
        }
    });
}

}  // namespace tl
