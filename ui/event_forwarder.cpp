#include "ui/event_forwarder.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/control_names.h"

namespace tl {

namespace {

using Handler = void (WindowEvents::*)();

struct Route {
    std::string_view name;
    Handler handler;
};

constexpr std::array clicks{
    Route{controls::cmdStatus, &WindowEvents::cmdStatus_Click},
    Route{controls::cmdExit, &WindowEvents::cmdExit_Click},
    Route{controls::cmdNewFile, &WindowEvents::cmdNewFile_Click},
    Route{controls::cmdAddArea, &WindowEvents::cmdAddArea_Click},
    Route{controls::cmdAddVertex, &WindowEvents::cmdAddVertex_Click},
    Route{controls::cmdLinkVertices, &WindowEvents::cmdLinkVertices_Click},
    Route{controls::cmdClear, &WindowEvents::cmdClear_Click},
    Route{controls::cmdCreateBGL, &WindowEvents::cmdCreateBGL_Click},
    Route{controls::cmdZoomIn, &WindowEvents::cmdZoomIn_Click},
    Route{controls::cmdZoomOut, &WindowEvents::cmdZoomOut_Click},
    Route{controls::cmdRecenter, &WindowEvents::cmdRecenter_Click},
    Route{controls::cmdRedraw, &WindowEvents::cmdRedraw_Click},
};

constexpr std::array doubleClicks{
    Route{controls::txtElevation, &WindowEvents::txtElevation_DblClick},
};

constexpr std::array menus{
    Route{controls::mnuSound, &WindowEvents::mnuSound_Click},
    Route{controls::mnuPlotPath, &WindowEvents::mnuPlotPath_Click},
    Route{controls::mnuCounter, &WindowEvents::mnuCounter_Click},
    Route{controls::mnuAllAreas, &WindowEvents::mnuAllAreas_Click},
    Route{controls::mnuAreaNumbers, &WindowEvents::mnuAreaNumbers_Click},
    Route{controls::mnuGrid, &WindowEvents::mnuGrid_Click},
    Route{controls::mnuCoords, &WindowEvents::mnuCoords_Click},
    Route{controls::mnuMethodArea16N, &WindowEvents::mnuMethodArea16N_Click},
    Route{controls::mnuMethodLWM, &WindowEvents::mnuMethodLWM_Click},
    Route{controls::mnuExportAreas, &WindowEvents::mnuExportAreas_Click},
    Route{controls::mnuImportAreas, &WindowEvents::mnuImportAreas_Click},
    Route{controls::mnuEditAreas, &WindowEvents::mnuEditAreas_Click},
    Route{controls::mnuShowCoverage, &WindowEvents::mnuShowCoverage_Click},
    Route{controls::mnuBackgroundImage, &WindowEvents::mnuBackgroundImage_Click},
    Route{controls::mnuNoBackground, &WindowEvents::mnuNoBackground_Click},
    Route{controls::mnuGroundElevations, &WindowEvents::mnuGroundElevations_Click},
    Route{controls::mnuFollowAircraft, &WindowEvents::mnuFollowAircraft_Click},
};

template <std::size_t N>
const Route* find(const std::array<Route, N>& routes, std::string_view name) {
    for (const Route& route : routes) {
        if (route.name == name) {
            return &route;
        }
    }
    return nullptr;
}

// The index of an entry of a list of entries (Grid LOD, the background's opacity); -1 for any
// other name.
template <std::size_t N>
int indexIn(const std::array<std::string_view, N>& list, std::string_view entry) {
    const auto found = std::find(list.begin(), list.end(), entry);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

template <typename Call>
void EventForwarder::deliver(std::string_view label, Call&& call) {
    if (events_ != nullptr) {
        errors_.guard(label, [&] { std::forward<Call>(call)(*events_); });
    }
}

void EventForwarder::load() {
    deliver("Form_Load", [](WindowEvents& e) { e.Form_Load(); });
}

void EventForwarder::activate() {
    deliver("Form_Activate", [](WindowEvents& e) { e.Form_Activate(); });
}

void EventForwarder::closeRequest() {
    deliver("Form_CloseRequest", [](WindowEvents& e) { e.Form_CloseRequest(); });
}

void EventForwarder::click(std::string_view control) {
    if (const Route* route = find(clicks, control)) {
        deliver(std::string(control) + "_Click",
                [route](WindowEvents& e) { (e.*route->handler)(); });
    }
}

void EventForwarder::doubleClick(std::string_view control) {
    if (const Route* route = find(doubleClicks, control)) {
        deliver(std::string(control) + "_DblClick",
                [route](WindowEvents& e) { (e.*route->handler)(); });
    }
}

void EventForwarder::menu(std::string_view entry) {
    if (const int index = indexIn(controls::mnuGridLod, entry); index >= 0) {
        deliver("mnuGridLod_Click", [index](WindowEvents& e) { e.mnuGridLod_Click(index); });
    } else if (const int opacity = indexIn(controls::mnuBackgroundOpacity, entry); opacity >= 0) {
        deliver("mnuBackgroundOpacity_Click",
                [opacity](WindowEvents& e) { e.mnuBackgroundOpacity_Click(opacity); });
    } else if (const Route* route = find(menus, entry)) {
        deliver(std::string(entry) + "_Click", [route](WindowEvents& e) { (e.*route->handler)(); });
    }
}

void EventForwarder::mouseDown(const MouseEvent& event) {
    deliver("picMap_MouseDown", [&event](WindowEvents& e) { e.picMap_MouseDown(event); });
}

void EventForwarder::mouseMove(const MouseEvent& event) {
    deliver("picMap_MouseMove", [&event](WindowEvents& e) { e.picMap_MouseMove(event); });
}

void EventForwarder::mouseUp(const MouseEvent& event) {
    deliver("picMap_MouseUp", [&event](WindowEvents& e) { e.picMap_MouseUp(event); });
}

void EventForwarder::mapDoubleClick() {
    deliver("picMap_DblClick", [](WindowEvents& e) { e.picMap_DblClick(); });
}

void EventForwarder::mapKeyDown(int keyCode, int shift) {
    deliver("picMap_KeyDown", [=](WindowEvents& e) { e.picMap_KeyDown(keyCode, shift); });
}

void EventForwarder::mapWheel(const MouseEvent& event, int steps) {
    deliver("picMap_MouseWheel",
            [&event, steps](WindowEvents& e) { e.picMap_MouseWheel(event, steps); });
}

}  // namespace tl
