#pragma once

#include "core/handler_context.h"
#include "core/map_drawing.h"
#include "core/map_surface.h"
#include "core/position_source.h"
#include "core/simulator_link.h"

namespace tl {

// The commands that capture areas while the aircraft flies or slews over the site. Each capture is
// appended to its file, flushed to the disk and closed before the command returns.
class CaptureCommands {
public:
    // What Add Vertex says while the link is down.
    static constexpr const char* staleRefusal =
        "No vertex added: the connection to Flight Simulator is down, so the position shown is "
        "not current.";

    CaptureCommands(const HandlerContext& context, PositionSource& position, MapDrawing& drawing,
                    MapSurface& surface, const SimulatorLink& link);

    // New Area ("cmdAddArea"). Area16N: the empty line, "#" and the name, and the elevation go to
    // flatten.txt, and a new current area starts. LWM: "#" and the name go to bgl-asm.txt. A 129th
    // area is refused with failure 9 before anything is written.
    void cmdAddArea_Click();

    // Add Vertex ("cmdAddVertex"): the last poll's position goes to flatten.txt, the fresh position
    // is marked on the map and stored. A 513th vertex is refused with failure 9 before anything is
    // written, so the file never holds a vertex that the next load or build would stop at. While
    // the link is down the position is not current: refused with a message, nothing written.
    void cmdAddVertex_Click();

    // Draws the current area's outline in blue, edge by edge.
    void cmdLinkVertices_Click();

    // Converts the elevation box from feet to metres. A text that is not a number stays as it is.
    void txtElevation_DblClick();

private:
    HandlerContext context_;
    ProgramState& state_;
    PositionSource& position_;
    MapDrawing& drawing_;
    MapSurface& surface_;
    const SimulatorLink& link_;
};

}  // namespace tl
