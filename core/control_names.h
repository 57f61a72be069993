#pragma once

#include <array>
#include <string_view>

namespace tl::controls {

// The names of the main window's controls, menus and menu entries: the one spelling that the
// program, the window's layout table and the test window share. Texts and visibility belong to
// controls, check marks to menu entries.

inline constexpr std::string_view Label4 = "Label4";
inline constexpr std::string_view txtArea = "txtArea";
inline constexpr std::string_view lblElevation = "lblElevation";
inline constexpr std::string_view txtElevation = "txtElevation";
inline constexpr std::string_view cmdNewFile = "cmdNewFile";
inline constexpr std::string_view cmdAddArea = "cmdAddArea";
inline constexpr std::string_view cmdCreateBGL = "cmdCreateBGL";
inline constexpr std::string_view Label10 = "Label10";
inline constexpr std::string_view lblScale = "lblScale";
inline constexpr std::string_view cmdRecenter = "cmdRecenter";
inline constexpr std::string_view cmdLinkVertices = "cmdLinkVertices";
inline constexpr std::string_view cmdZoomIn = "cmdZoomIn";
inline constexpr std::string_view cmdRedraw = "cmdRedraw";
inline constexpr std::string_view cmdZoomOut = "cmdZoomOut";
inline constexpr std::string_view cmdClear = "cmdClear";
inline constexpr std::string_view picMap = "picMap";
inline constexpr std::string_view Label7 = "Label7";
inline constexpr std::string_view lblMouseY = "lblMouseY";
inline constexpr std::string_view Label11 = "Label11";
inline constexpr std::string_view lblMouseX = "lblMouseX";
inline constexpr std::string_view Label8 = "Label8";
inline constexpr std::string_view lblLOD08cellX = "lblLOD08cellX";
inline constexpr std::string_view lblLOD08cellY = "lblLOD08cellY";
inline constexpr std::string_view Label12 = "Label12";
inline constexpr std::string_view lblLOD13AreaX = "lblLOD13AreaX";
inline constexpr std::string_view lblLOD13AreaY = "lblLOD13AreaY";
inline constexpr std::string_view lblHypFile = "lblHypFile";
inline constexpr std::string_view lblHypN = "lblHypN";
inline constexpr std::string_view lblHypW = "lblHypW";
inline constexpr std::string_view lblHypE = "lblHypE";
inline constexpr std::string_view lblHypS = "lblHypS";
inline constexpr std::string_view Label6 = "Label6";
inline constexpr std::string_view lblGroundAlt = "lblGroundAlt";
inline constexpr std::string_view lblGroundAltM = "lblGroundAltM";
inline constexpr std::string_view lblGroundAltMm = "lblGroundAltMm";
inline constexpr std::string_view Label2 = "Label2";
inline constexpr std::string_view lblLat = "lblLat";
inline constexpr std::string_view Label3 = "Label3";
inline constexpr std::string_view lblLon = "lblLon";
inline constexpr std::string_view Label13 = "Label13";
inline constexpr std::string_view lblAreaPtX = "lblAreaPtX";
inline constexpr std::string_view lblAreaPtY = "lblAreaPtY";
inline constexpr std::string_view cmdAddVertex = "cmdAddVertex";
inline constexpr std::string_view Label5 = "Label5";
inline constexpr std::string_view cmdStatus = "cmdStatus";
inline constexpr std::string_view lblPC = "lblPC";
inline constexpr std::string_view cmdExit = "cmdExit";

inline constexpr std::string_view mnuSettings = "mnuSettings";
inline constexpr std::string_view mnuGridLodArray = "mnuGridLodArray";
inline constexpr std::string_view mnuMethod = "mnuMethod";
inline constexpr std::string_view mnuAreas = "mnuAreas";

inline constexpr std::string_view mnuSound = "mnuSound";
inline constexpr std::string_view mnuPlotPath = "mnuPlotPath";
inline constexpr std::string_view mnuCounter = "mnuCounter";
inline constexpr std::string_view mnuAllAreas = "mnuAllAreas";
inline constexpr std::string_view mnuAreaNumbers = "mnuAreaNumbers";
inline constexpr std::string_view mnuGrid = "mnuGrid";
inline constexpr std::string_view mnuCoords = "mnuCoords";
inline constexpr std::string_view mnuMethodArea16N = "mnuMethodArea16N";
inline constexpr std::string_view mnuMethodLWM = "mnuMethodLWM";
inline constexpr std::string_view mnuExportAreas = "mnuExportAreas";
inline constexpr std::string_view mnuImportAreas = "mnuImportAreas";
inline constexpr std::string_view mnuEditAreas = "mnuEditAreas";
inline constexpr std::string_view mnuShowCoverage = "mnuShowCoverage";
inline constexpr std::string_view mnuBackgroundImage = "mnuBackgroundImage";
inline constexpr std::string_view mnuNoBackground = "mnuNoBackground";
inline constexpr std::array<std::string_view, 4> mnuBackgroundOpacity{
    "mnuBackgroundOpacity(0)", "mnuBackgroundOpacity(1)", "mnuBackgroundOpacity(2)",
    "mnuBackgroundOpacity(3)"};
inline constexpr std::string_view mnuGroundElevations = "mnuGroundElevations";
inline constexpr std::string_view mnuFollowAircraft = "mnuFollowAircraft";
// The Grid LOD entries "LOD  5" to "LOD 15", by index 0 to 10.
inline constexpr std::array<std::string_view, 11> mnuGridLod{
    "mnuGridLod(0)", "mnuGridLod(1)", "mnuGridLod(2)",  "mnuGridLod(3)",
    "mnuGridLod(4)", "mnuGridLod(5)", "mnuGridLod(6)",  "mnuGridLod(7)",
    "mnuGridLod(8)", "mnuGridLod(9)", "mnuGridLod(10)",
};

// Every control of the window, in the layout's order.
inline constexpr std::array all{
    Label4,        txtArea,       lblElevation, txtElevation,  cmdNewFile,      cmdAddArea,
    cmdCreateBGL,  Label10,       lblScale,     cmdRecenter,   cmdLinkVertices, cmdZoomIn,
    cmdRedraw,     cmdZoomOut,    cmdClear,     picMap,        Label7,          lblMouseY,
    Label11,       lblMouseX,     Label8,       lblLOD08cellX, lblLOD08cellY,   Label12,
    lblLOD13AreaX, lblLOD13AreaY, lblHypFile,   lblHypN,       lblHypW,         lblHypE,
    lblHypS,       Label6,        lblGroundAlt, lblGroundAltM, lblGroundAltMm,  Label2,
    lblLat,        Label3,        lblLon,       Label13,       lblAreaPtX,      lblAreaPtY,
    cmdAddVertex,  Label5,        cmdStatus,    lblPC,         cmdExit,
};

// The labels that show the last position read from the simulator.
inline constexpr std::array positionLabels{
    lblGroundAlt, lblGroundAltM, lblGroundAltMm, lblLat, lblLon, lblAreaPtX, lblAreaPtY,
};

// Every menu entry, menu by menu.
inline constexpr std::array<std::string_view, 32> menuEntries{
    mnuSound,
    mnuPlotPath,
    mnuCounter,
    mnuAllAreas,
    mnuAreaNumbers,
    mnuGrid,
    mnuCoords,
    mnuGridLod[0],
    mnuGridLod[1],
    mnuGridLod[2],
    mnuGridLod[3],
    mnuGridLod[4],
    mnuGridLod[5],
    mnuGridLod[6],
    mnuGridLod[7],
    mnuGridLod[8],
    mnuGridLod[9],
    mnuGridLod[10],
    mnuMethodArea16N,
    mnuMethodLWM,
    mnuExportAreas,
    mnuImportAreas,
    mnuEditAreas,
    mnuShowCoverage,
    mnuBackgroundImage,
    mnuNoBackground,
    mnuBackgroundOpacity[0],
    mnuBackgroundOpacity[1],
    mnuBackgroundOpacity[2],
    mnuBackgroundOpacity[3],
    mnuGroundElevations,
    mnuFollowAircraft,
};

}  // namespace tl::controls
