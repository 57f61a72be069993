#include "program/area_edit_mouse.h"

#include <cmath>
#include <string>

#include "common/colour.h"
#include "common/failure.h"
#include "core/control_names.h"
#include "editing/area_hit_test.h"
#include "editing/edit_refused.h"

namespace tl {

namespace {

constexpr int leftButton = 1;
constexpr int rightButton = 2;
constexpr int shiftKey = 1;
constexpr int ctrlKey = 2;

constexpr Colour highlight = rgb(255, 140, 0);
constexpr Colour chosen = rgb(255, 0, 0);
// The pen that a redraw leaves, for whatever draws after it.
constexpr Colour redrawPen = rgb(0, 0, 255);
constexpr int redrawPenWidth = 3;

constexpr const char* moveAircraftEntry = "Move Aircraft Here";

std::string areaTitle(const AreaModel& model, std::size_t area) {
    return "area " + std::to_string(area + 1) + " \"" + model.areas[area].name + "\"";
}

}  // namespace

AreaEditMouse::AreaEditMouse(const HandlerContext& context, MapMouse& mouse, MapSurface& surface,
                             MapDrawing& drawing, AreaEditor& editor)
    : window_(context.window()),
      state_(context.state()),
      numbers_(context.numbers()),
      mouse_(mouse),
      surface_(surface),
      drawing_(drawing),
      editor_(editor) {}

void AreaEditMouse::mnuEditAreas_Click() {
    const bool on = !editing();
    state_.options.editAreas = on;
    window_.setChecked(controls::mnuEditAreas, on);
    drag_.reset();
    rightPress_.reset();
    if (!on && area_) {
        select(std::nullopt, std::nullopt);
        drawing_.redrawMap();
    }
}

void AreaEditMouse::picMap_MouseDown(const MouseEvent& event) {
    rightPress_.reset();
    if (event.button == rightButton) {
        rightPress_ = event;
    }
    if (!editing()) {
        mouse_.picMap_MouseDown(event);
        return;
    }
    if (event.button == leftButton) {
        pressLeft(event);
        if (drag_) {
            return;
        }
    }
    panning_ = true;
    mouse_.picMap_MouseDown(event);
}

// The map holds positions in single precision: a vertex placed on it takes the digits a single
// shows, not the noise of its widening to a double.
AreaTable::Vertex AreaEditMouse::mapPosition(float x, float y) const {
    return {numbers_.parse(numbers_.format(y)), numbers_.parse(numbers_.format(x))};
}

// A vertex or an edge is within reach as far as the aircraft marker is wide, on the screen.
AreaHit AreaEditMouse::hitAt(const MouseEvent& event) {
    const SurfaceScale scale = surface_.scale();
    const double reachX = surface_.markerSize().width;
    const double reachY = reachX * std::abs(scale.height / scale.width);
    return AreaHitTest::find(editor_.model(), event.x, event.y, reachX, reachY, area_);
}

void AreaEditMouse::pressLeft(const MouseEvent& event) {
    const AreaHit hit = hitAt(event);
    switch (hit.kind) {
        case AreaHit::Kind::Edge:
            if ((event.shift & ctrlKey) != 0) {
                // The inserted vertex is selected and can be dragged on at once.
                const AreaTable::Vertex at =
                    mapPosition(static_cast<float>(hit.at.lon), static_cast<float>(hit.at.lat));
                if (perform([&](const AreaModel& m) {
                        return AreaEdit::insertVertex(m, hit.area, hit.vertex, at);
                    })) {
                    select(hit.area, hit.vertex);
                    drag_ = Drag{hit.area, hit.vertex, at};
                }
                refresh();
                return;
            }
            select(hit.area, std::nullopt);
            break;
        case AreaHit::Kind::Vertex:
            select(hit.area, hit.vertex);
            drag_ = Drag{hit.area, hit.vertex, hit.at};
            drawing_.redrawMap();
            break;
        case AreaHit::Kind::Inside:
            select(hit.area, std::nullopt);
            break;
        case AreaHit::Kind::None:
            select(std::nullopt, std::nullopt);
            break;
    }
}

void AreaEditMouse::picMap_MouseMove(const MouseEvent& event) {
    mouse_.picMap_MouseMove(event);
    if (editing() && drag_ && (event.button & leftButton) != 0) {
        drag_->at = {event.y, event.x};
        drag_->moved = true;
        drawing_.redrawMap();
    }
}

bool AreaEditMouse::rightClick(const MouseEvent& release) const {
    return rightPress_ && release.button == rightButton && release.x == rightPress_->x &&
           release.y == rightPress_->y;
}

void AreaEditMouse::picMap_MouseUp(const MouseEvent& event) {
    if (!editing()) {
        const bool click = rightClick(event);
        rightPress_.reset();
        mouse_.picMap_MouseUp(event);
        if (click) {
            mapMenu(event);
        }
        return;
    }
    if (drag_) {
        const Drag drag = *drag_;
        drag_.reset();
        if (drag.moved) {
            perform([&](const AreaModel& m) {
                return AreaEdit::moveVertex(m, drag.area, drag.vertex,
                                            mapPosition(event.x, event.y));
            });
        }
        refresh();
        return;
    }
    if (!panning_) {
        return;  // the press was a double-click's, or a drag ended by Escape
    }
    panning_ = false;
    const bool click = rightClick(event);
    rightPress_.reset();
    if (click && prompts_ != nullptr) {
        const AreaHit hit = hitAt(event);
        if (hit.kind != AreaHit::Kind::None) {
            surface_.useDefaultPointer();
            select(hit.area, std::nullopt);
            drawing_.redrawMap();
            contextMenu(hit.area, event);
            return;
        }
    }
    mouse_.picMap_MouseUp(event);
    if (click) {
        mapMenu(event);
    }
}

void AreaEditMouse::picMap_DblClick() {
    if (!editing()) {
        mouse_.picMap_DblClick();
    }
}

void AreaEditMouse::picMap_KeyDown(int keyCode, int shift) {
    if (!editing()) {
        return;
    }
    const bool ctrl = (shift & ctrlKey) != 0;
    if (keyCode == keyEscape && drag_) {
        drag_.reset();
        drawing_.redrawMap();
    } else if (ctrl && keyCode == keyZ && (shift & shiftKey) == 0) {
        change([&] { editor_.undo(); });
        refresh();
    } else if (ctrl && (keyCode == keyY || keyCode == keyZ)) {
        change([&] { editor_.redo(); });
        refresh();
    } else if (keyCode == keyDelete && !drag_) {
        deleteSelection();
    }
}

void AreaEditMouse::deleteSelection() {
    if (!area_) {
        return;
    }
    const std::size_t area = *area_;
    if (vertex_) {
        const std::size_t vertex = *vertex_;
        if (perform([&](const AreaModel& m) { return AreaEdit::deleteVertex(m, area, vertex); })) {
            select(area, std::nullopt);
        }
        refresh();
        return;
    }
    const AreaModel& model = editor_.model();
    if (prompts_ == nullptr || area >= model.areas.size()) {
        return;
    }
    const std::string question = "Delete " + areaTitle(model, area) + " with its " +
                                 std::to_string(model.areas[area].vertices.size()) + " vertices?";
    if (prompts_->confirm(question) &&
        perform([&](const AreaModel& m) { return AreaEdit::deleteArea(m, area); })) {
        select(std::nullopt, std::nullopt);
    }
    refresh();
}

void AreaEditMouse::mapMenu(const MouseEvent& event) {
    if (prompts_ != nullptr && placement_ != nullptr &&
        prompts_->choose({moveAircraftEntry}) == 0) {
        moveAircraftHere(event);
    }
}

void AreaEditMouse::moveAircraftHere(const MouseEvent& event) {
    const AreaTable::Vertex at = mapPosition(event.x, event.y);
    placement_->moveAircraftTo(at.lat, at.lon);
}

void AreaEditMouse::contextMenu(std::size_t area, const MouseEvent& event) {
    const AreaModel& model = editor_.model();
    std::vector<std::string> entries = {"Rename...", "Set Elevation..."};
    const bool clockwise = AreaHitTest::clockwise(model.areas[area].vertices);
    if (clockwise) {
        entries.push_back("Reverse Order");
    }
    entries.push_back("Delete Area");
    if (placement_ != nullptr) {
        entries.push_back(moveAircraftEntry);
    }
    const int chosenEntry = prompts_->choose(entries);
    if (chosenEntry < 0) {
        return;
    }
    const std::string& entry = entries[static_cast<std::size_t>(chosenEntry)];
    const std::string title = areaTitle(model, area);
    if (entry == moveAircraftEntry) {
        moveAircraftHere(event);
    } else if (entry == "Rename...") {
        if (const auto name =
                prompts_->askText("New name of " + title + ":", model.areas[area].name)) {
            perform([&](const AreaModel& m) { return AreaEdit::rename(m, area, *name); });
            refresh();
        }
    } else if (entry == "Set Elevation...") {
        const std::string elevation = model.effectiveElevation(area).value_or("");
        if (const auto text = prompts_->askText("Elevation (m) of " + title + ":", elevation)) {
            perform([&](const AreaModel& m) {
                return AreaEdit::setElevation(m, area, *text, numbers_);
            });
            refresh();
        }
    } else if (entry == "Reverse Order") {
        perform([&](const AreaModel& m) { return AreaEdit::reverse(m, area); });
        refresh();
    } else {
        deleteSelection();
    }
}

bool AreaEditMouse::change(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const EditRefused& refused) {
        window_.showMessage(refused.what());
    }
    return false;
}

bool AreaEditMouse::perform(const std::function<AreaEdit(const AreaModel&)>& make) {
    return change([&] { editor_.perform(make); });
}

void AreaEditMouse::select(std::optional<std::size_t> area, std::optional<std::size_t> vertex) {
    area_ = area;
    vertex_ = area ? vertex : std::nullopt;
    if (prompts_ == nullptr) {
        return;
    }
    if (!area_) {
        prompts_->showSelection("");
        return;
    }
    const AreaModel& model = editor_.model();
    const EditArea& selected = model.areas[*area_];
    std::string text = "Area " + std::to_string(*area_ + 1) + " \"" + selected.name +
                       "\", elevation " + model.effectiveElevation(*area_).value_or("none") +
                       " m, " + std::to_string(selected.vertices.size()) + " vertices";
    if (ground_) {
        std::vector<GroundSurvey::Point> vertices;
        for (const AreaTable::Vertex& v : selected.vertices) {
            vertices.push_back({v.lat, v.lon});
        }
        text += ground_->tooltip(vertices, selectedElevation(model));
    }
    prompts_->showSelection(text);
}

std::optional<double> AreaEditMouse::selectedElevation(const AreaModel& model) const {
    const auto text = area_ ? model.effectiveElevation(*area_) : std::nullopt;
    try {
        return text ? std::optional<double>(numbers_.parse(*text)) : std::nullopt;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

void AreaEditMouse::refresh() {
    const AreaModel& model = editor_.model();
    model.fillTable(state_.areas);
    if (area_ && *area_ >= model.areas.size()) {
        select(std::nullopt, std::nullopt);
    } else if (area_) {
        const auto count = model.areas[*area_].vertices.size();
        select(area_, vertex_ && *vertex_ < count ? vertex_ : std::nullopt);
    }
    drawing_.redrawMap();
}

void AreaEditMouse::drawSelection() {
    if (!area_ || !editing()) {
        return;
    }
    const auto number = static_cast<std::int32_t>(*area_ + 1);
    if (number > state_.areas.areaCount) {
        return;
    }
    const std::int32_t count = state_.areas.areaVertexCount(number);
    const auto at = [&](std::int32_t vertex) {
        if (drag_ && drag_->area == *area_ &&
            static_cast<std::int32_t>(drag_->vertex) + 1 == vertex) {
            return drag_->at;
        }
        return state_.areas.areaPoints(number, vertex);
    };
    const std::optional<double> elevation =
        ground_ ? selectedElevation(editor_.model()) : std::nullopt;
    surface_.setPenWidth(2);
    for (std::int32_t v = 1; v <= count; ++v) {
        const AreaTable::Vertex from = at(v);
        const AreaTable::Vertex to = at(v == count ? 1 : v + 1);
        const std::optional<Colour> stepColour =
            elevation ? ground_->edgeColour({from.lat, from.lon}, {to.lat, to.lon}, *elevation)
                      : std::nullopt;
        surface_.setCurrentPoint(static_cast<float>(from.lon), static_cast<float>(from.lat));
        surface_.lineTo(static_cast<float>(to.lon), static_cast<float>(to.lat),
                        stepColour.value_or(highlight));
    }
    surface_.setPenWidth(5);
    for (std::int32_t v = 1; v <= count; ++v) {
        const AreaTable::Vertex p = at(v);
        const bool isChosen = vertex_ && static_cast<std::int32_t>(*vertex_) + 1 == v;
        surface_.point(static_cast<float>(p.lon), static_cast<float>(p.lat),
                       isChosen ? chosen : highlight);
    }
    surface_.setPenColour(redrawPen);
    surface_.setPenWidth(redrawPenWidth);
}

}  // namespace tl
