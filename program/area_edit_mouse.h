#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "common/number_text.h"
#include "core/aircraft_placement.h"
#include "core/edit_prompts.h"
#include "core/handler_context.h"
#include "core/map_drawing.h"
#include "core/map_surface.h"
#include "core/window.h"
#include "core/window_events.h"
#include "editing/area_editor.h"
#include "editing/area_hit_test.h"
#include "map/map_mouse.h"
#include "model/area_table.h"
#include "program/selection_ground.h"

namespace tl {

// The map's mouse and keys while "Edit Areas" is checked: a click selects an area, a vertex is
// dragged to move it, Ctrl and a click on an edge insert a vertex, Delete removes the selected
// vertex or area, the right button's click opens the area's menu, Ctrl+Z and Ctrl+Y (or
// Ctrl+Shift+Z) undo and redo, Escape ends a drag unchanged. A drag with the right button, or from
// where no vertex is, pans as the map's mouse does. While the entry is unchecked, every event goes
// to the map's mouse as it is. In both modes, a right click without a drag offers "Move Aircraft
// Here" (after the area's entries on an area) once a placement is attached.
class AreaEditMouse {
public:
    static constexpr int keyDelete = 46;
    static constexpr int keyEscape = 27;
    static constexpr int keyY = 89;
    static constexpr int keyZ = 90;

    AreaEditMouse(const HandlerContext& context, MapMouse& mouse, MapSurface& surface,
                  MapDrawing& drawing, AreaEditor& editor);

    // The questions (rename, elevation, delete) and the selection's tooltip; without them the
    // area's menu and the deletion of a whole area are not offered.
    void attachPrompts(EditPrompts& prompts) { prompts_ = &prompts; }
    // What "Move Aircraft Here" uses; without it the entry is not offered.
    void attachPlacement(AircraftPlacement& placement) { placement_ = &placement; }
    // The terrain data: the tooltip adds the selected area's ground figures, and its edges are
    // drawn in the colour of their step.
    void attachGround(GroundSurvey& survey) { ground_.emplace(survey); }

    void mnuEditAreas_Click();
    void picMap_MouseDown(const MouseEvent& event);
    void picMap_MouseMove(const MouseEvent& event);
    void picMap_MouseUp(const MouseEvent& event);
    void picMap_DblClick();
    void picMap_KeyDown(int keyCode, int shift);

    // Draws the selected area over the map; the map's painter calls it after every redraw.
    void drawSelection();

    bool editing() const { return state_.options.editAreas; }
    std::optional<std::size_t> selectedArea() const { return area_; }
    std::optional<std::size_t> selectedVertex() const { return vertex_; }

private:
    struct Drag {
        std::size_t area;
        std::size_t vertex;
        AreaTable::Vertex at;
        bool moved = false;
    };

    AreaTable::Vertex mapPosition(float x, float y) const;
    AreaHit hitAt(const MouseEvent& event);
    // The selected area's elevation as a number; none when it has none or it is no number.
    std::optional<double> selectedElevation(const AreaModel& model) const;
    void pressLeft(const MouseEvent& event);
    // Whether the release ends a right click: pressed and released at one place.
    bool rightClick(const MouseEvent& release) const;
    void contextMenu(std::size_t area, const MouseEvent& event);
    // The map's menu where no area is: "Move Aircraft Here" alone.
    void mapMenu(const MouseEvent& event);
    void moveAircraftHere(const MouseEvent& event);
    void deleteSelection();
    // Makes an edit, undo or redo; a refusal is shown to the user and changes nothing. True when
    // the step was made. The caller refreshes the map.
    bool change(const std::function<void()>& step);
    bool perform(const std::function<AreaEdit(const AreaModel&)>& make);
    void select(std::optional<std::size_t> area, std::optional<std::size_t> vertex);
    // The table, the selection and the map after the areas changed.
    void refresh();

    Window& window_;
    ProgramState& state_;
    const NumberText& numbers_;
    MapMouse& mouse_;
    MapSurface& surface_;
    MapDrawing& drawing_;
    AreaEditor& editor_;
    EditPrompts* prompts_ = nullptr;
    AircraftPlacement* placement_ = nullptr;
    std::optional<SelectionGround> ground_;

    std::optional<std::size_t> area_;
    std::optional<std::size_t> vertex_;
    std::optional<Drag> drag_;
    bool panning_ = false;
    std::optional<MouseEvent> rightPress_;
};

}  // namespace tl
