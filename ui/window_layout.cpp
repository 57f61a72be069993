#include "ui/window_layout.h"

#include <array>

#include "core/control_names.h"

namespace tl {

namespace {

constexpr Colour navy = rgb(0, 0, 128);
constexpr Colour black = rgb(0, 0, 0);
constexpr Colour darkRed = rgb(192, 0, 0);
constexpr Colour formGrey = WindowLayout::background;

// Fixed text in navy on a transparent background.
constexpr ControlLook caption{navy, std::nullopt, false, Alignment::Left};
// Aircraft values: black on a transparent background.
constexpr ControlLook value(Alignment alignment) {
    return {black, std::nullopt, false, alignment};
}
// Info labels: the system's window-text colour on the form's grey.
constexpr ControlLook info(Alignment alignment) {
    return {std::nullopt, formGrey, false, alignment};
}
constexpr ControlLook entry{rgb(0, 0, 192), rgb(192, 192, 192), true, Alignment::Left};
constexpr ControlLook button{};
constexpr ControlLook map{darkRed, formGrey, false, Alignment::Left};

using K = ControlKind;
using A = Alignment;

constexpr std::array controlTable{
    // Area entry
    ControlSpec{controls::Label4, K::Label, "Area Name", 330, 360, 1005, 255, caption},
    ControlSpec{controls::txtArea, K::TextBox, "", 1530, 240, 2475, 285, entry},
    ControlSpec{controls::lblElevation, K::Label, "Elevation (m)", 315, 645, 1125, 255, caption},
    ControlSpec{controls::txtElevation, K::TextBox, "", 1530, 600, 2475, 285, entry},
    ControlSpec{controls::cmdNewFile, K::Button, "New File", 270, 990, 1200, 325, button},
    ControlSpec{controls::cmdAddArea, K::Button, "New Area", 1530, 990, 1200, 325, button},
    ControlSpec{controls::cmdCreateBGL, K::Button, "Create bgl (s)", 2790, 990, 1200, 325, button},
    // Map control
    ControlSpec{controls::Label10, K::Label, "Map Scale (degrees)", 450, 1680, 1545, 225, caption},
    ControlSpec{controls::lblScale, K::Label, "Scale", 900, 1980, 1005, 225, info(A::Left)},
    ControlSpec{controls::cmdRecenter, K::Button, "Recenter Map", 2430, 1620, 1400, 325, button},
    ControlSpec{controls::cmdLinkVertices, K::Button, "Link Vertices", 2430, 1980, 1400, 325,
                button},
    ControlSpec{controls::cmdZoomIn, K::Button, "Zoom In", 450, 2340, 1400, 325, button},
    ControlSpec{controls::cmdRedraw, K::Button, "Redraw Map", 2430, 2340, 1400, 325, button},
    ControlSpec{controls::cmdZoomOut, K::Button, "Zoom Out", 450, 2700, 1400, 325, button},
    ControlSpec{controls::cmdClear, K::Button, "Clear Path", 2430, 2700, 1400, 325, button},
    // The map
    ControlSpec{controls::picMap, K::Map, "", 90, 3150, 4065, 4065, map},
    // Mouse and coverage
    ControlSpec{controls::Label7, K::Label, "Mouse Lat", 270, 7380, 1005, 225, caption},
    ControlSpec{controls::lblMouseY, K::Label, "N/A", 1260, 7380, 1095, 225, info(A::Right)},
    ControlSpec{controls::Label11, K::Label, "Mouse Long", 270, 7590, 1005, 225, caption},
    ControlSpec{controls::lblMouseX, K::Label, "N/A", 1260, 7590, 1095, 225, info(A::Right)},
    ControlSpec{controls::Label8, K::Label, "LOD   8 Cell", 240, 7995, 1005, 225, caption},
    ControlSpec{controls::lblLOD08cellX, K::Label, "N/A", 1680, 7995, 330, 225, info(A::Right)},
    ControlSpec{controls::lblLOD08cellY, K::Label, "N/A", 2025, 7995, 330, 225, info(A::Right)},
    ControlSpec{controls::Label12, K::Label, "LOD 13 Area", 240, 8175, 1005, 225, caption},
    ControlSpec{controls::lblLOD13AreaX, K::Label, "N/A", 1680, 8190, 330, 225, info(A::Right)},
    ControlSpec{controls::lblLOD13AreaY, K::Label, "N/A", 2025, 8190, 330, 225, info(A::Right)},
    ControlSpec{controls::lblHypFile, K::Label, "N/A", 2790, 7380, 1185, 225, info(A::Centre)},
    ControlSpec{controls::lblHypN, K::Label, "N/A", 3060, 7740, 600, 225, info(A::Centre)},
    ControlSpec{controls::lblHypW, K::Label, "N/A", 2670, 8025, 600, 225, info(A::Centre)},
    ControlSpec{controls::lblHypE, K::Label, "N/A", 3390, 8025, 600, 225, info(A::Centre)},
    ControlSpec{controls::lblHypS, K::Label, "N/A", 3030, 8295, 600, 225, info(A::Centre)},
    // Aircraft
    ControlSpec{controls::Label6, K::Label, "Ground Elevation", 270, 8715, 1365, 255, caption},
    ControlSpec{controls::lblGroundAlt, K::Label, "N/A", 1620, 8730, 1245, 255, value(A::Left)},
    ControlSpec{controls::lblGroundAltM, K::Label, "N/A", 2970, 8715, 465, 195, value(A::Right)},
    ControlSpec{controls::lblGroundAltMm, K::Label, "N/A", 3480, 8715, 330, 195, value(A::Right)},
    ControlSpec{controls::Label2, K::Label, "Latitude", 270, 9015, 1005, 255, caption},
    ControlSpec{controls::lblLat, K::Label, "N/A", 2175, 9015, 1635, 195, value(A::Right)},
    ControlSpec{controls::Label3, K::Label, "Longitude", 270, 9225, 1005, 255, caption},
    ControlSpec{controls::lblLon, K::Label, "N/A", 2175, 9225, 1635, 195, value(A::Right)},
    ControlSpec{controls::Label13, K::Label, "LOD 13 Area Point", 270, 9495, 1995, 225, caption},
    ControlSpec{controls::lblAreaPtX, K::Label, "N/A", 3150, 9495, 330, 195, value(A::Right)},
    ControlSpec{controls::lblAreaPtY, K::Label, "N/A", 3480, 9495, 330, 195, value(A::Right)},
    ControlSpec{controls::cmdAddVertex,
                K::Button,
                "Add Vertex",
                150,
                9765,
                3885,
                325,
                {std::nullopt, rgb(204, 204, 224), false, A::Centre}},
    ControlSpec{controls::Label5,
                K::Label,
                "Record coordinates Counter-Clockwise",
                150,
                10170,
                3795,
                255,
                {darkRed, std::nullopt, true, A::Centre}},
    // Status row
    ControlSpec{controls::cmdStatus, K::Button, "Start", 60, 10605, 825, 325, button},
    ControlSpec{controls::lblPC, K::Label, "", 1320, 10695, 1095, 165, info(A::Right)},
    ControlSpec{controls::cmdExit, K::Button, "Exit", 3330, 10605, 825, 325, button},
};

constexpr std::array lineTable{
    LineSpec{"Line1", 0, 90, 0, 10530},        LineSpec{"Line2", 4230, 90, 4230, 10530},
    LineSpec{"Line3", 4230, 90, 0, 90},        LineSpec{"Line7", 4230, 10530, 0, 10530},
    LineSpec{"Line4", 4050, 1440, 180, 1440},  LineSpec{"Line5", 4050, 8550, 180, 8550},
    LineSpec{"Line6", 2625, 7365, 2625, 8460},
};

constexpr std::array settingsEntries{
    MenuEntrySpec{controls::mnuSound, "Play Sound", true},
    MenuEntrySpec{controls::mnuPlotPath, "Plot Path", false},
    MenuEntrySpec{controls::mnuCounter, "Show Counter", false},
    MenuEntrySpec{controls::mnuAllAreas, "Show All Areas", false},
    MenuEntrySpec{controls::mnuAreaNumbers, "Show Area Numbers", false},
    MenuEntrySpec{controls::mnuGrid, "Show Grid", false},
    MenuEntrySpec{controls::mnuCoords, "Coordinates as DD MM.mm", false},
};

constexpr std::array gridLodEntries{
    MenuEntrySpec{controls::mnuGridLod[0], "LOD  5", false},
    MenuEntrySpec{controls::mnuGridLod[1], "LOD  6", false},
    MenuEntrySpec{controls::mnuGridLod[2], "LOD  7", false},
    MenuEntrySpec{controls::mnuGridLod[3], "LOD  8", false},
    MenuEntrySpec{controls::mnuGridLod[4], "LOD  9", false},
    MenuEntrySpec{controls::mnuGridLod[5], "LOD 10", false},
    MenuEntrySpec{controls::mnuGridLod[6], "LOD 11", false},
    MenuEntrySpec{controls::mnuGridLod[7], "LOD 12", false},
    MenuEntrySpec{controls::mnuGridLod[8], "LOD 13", false},
    MenuEntrySpec{controls::mnuGridLod[9], "LOD 14", false},
    MenuEntrySpec{controls::mnuGridLod[10], "LOD 15", false},
};

constexpr std::array methodEntries{
    MenuEntrySpec{controls::mnuMethodArea16N, "Area16N", false},
    MenuEntrySpec{controls::mnuMethodLWM, "LWM", false},
};

// Not of the designed window: added after its menus.
constexpr std::array areasEntries{
    MenuEntrySpec{controls::mnuExportAreas, "Export Areas...", false, false},
    MenuEntrySpec{controls::mnuImportAreas, "Import Areas...", false, false},
    MenuEntrySpec{controls::mnuEditAreas, "Edit Areas", false},
    MenuEntrySpec{controls::mnuShowCoverage, "Show Coverage", false},
    MenuEntrySpec{controls::mnuBackgroundImage, "Background Image...", false, false},
    MenuEntrySpec{controls::mnuNoBackground, "No Background", false, false},
    MenuEntrySpec{controls::mnuBackgroundOpacity[0], "Background 25 %", false},
    MenuEntrySpec{controls::mnuBackgroundOpacity[1], "Background 50 %", false},
    MenuEntrySpec{controls::mnuBackgroundOpacity[2], "Background 75 %", false},
    MenuEntrySpec{controls::mnuBackgroundOpacity[3], "Background 100 %", true},
    MenuEntrySpec{controls::mnuGroundElevations, "Ground Elevations...", false, false},
    MenuEntrySpec{controls::mnuFollowAircraft, "Follow Aircraft", false},
};

constexpr std::array menuTable{
    MenuSpec{controls::mnuSettings, "Settings", settingsEntries},
    MenuSpec{controls::mnuGridLodArray, "Grid LOD", gridLodEntries},
    MenuSpec{controls::mnuMethod, "Method", methodEntries},
    MenuSpec{controls::mnuAreas, "Areas", areasEntries},
};

constexpr std::array<std::string_view, 15> focusTable{
    controls::txtArea,         controls::txtElevation, controls::cmdAddArea,
    controls::cmdAddVertex,    controls::cmdExit,      controls::cmdNewFile,
    controls::cmdCreateBGL,    controls::picMap,       controls::cmdRedraw,
    controls::cmdZoomIn,       controls::cmdZoomOut,   controls::cmdRecenter,
    controls::cmdLinkVertices, controls::cmdClear,     controls::cmdStatus,
};

}  // namespace

std::span<const ControlSpec> WindowLayout::controls() {
    return controlTable;
}
std::span<const LineSpec> WindowLayout::lines() {
    return lineTable;
}
std::span<const MenuSpec> WindowLayout::menus() {
    return menuTable;
}
std::span<const std::string_view> WindowLayout::focusOrder() {
    return focusTable;
}

}  // namespace tl
