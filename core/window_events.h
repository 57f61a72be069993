#pragma once

namespace tl {

// Mouse buttons and shift state as the map's mouse events report them.
struct MouseEvent {
    int button = 0;
    int shift = 0;
    float x = 0;
    float y = 0;
};

// Every event of the main window, as the window system delivers it to the program's handlers.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;

    virtual void Form_Load() = 0;
    virtual void Form_Activate() = 0;
    // The window system asks to close the window (close box, system menu).
    virtual void Form_CloseRequest() = 0;

    virtual void cmdStatus_Click() = 0;
    virtual void cmdExit_Click() = 0;
    virtual void cmdNewFile_Click() = 0;
    virtual void cmdAddArea_Click() = 0;
    virtual void cmdAddVertex_Click() = 0;
    virtual void cmdLinkVertices_Click() = 0;
    virtual void cmdClear_Click() = 0;
    virtual void cmdCreateBGL_Click() = 0;
    virtual void cmdZoomIn_Click() = 0;
    virtual void cmdZoomOut_Click() = 0;
    virtual void cmdRecenter_Click() = 0;
    virtual void cmdRedraw_Click() = 0;
    virtual void txtElevation_DblClick() = 0;

    virtual void picMap_MouseDown(const MouseEvent& event) = 0;
    virtual void picMap_MouseMove(const MouseEvent& event) = 0;
    virtual void picMap_MouseUp(const MouseEvent& event) = 0;
    virtual void picMap_DblClick() = 0;
    // A key pressed while the map has the focus: the key's code (65 to 90 for the letters, 46
    // Delete, 27 Escape) and the shift state as for the mouse (1 Shift, 2 Ctrl, 4 Alt).
    virtual void picMap_KeyDown(int keyCode, int shift) = 0;
    // The mouse wheel turned over the map at the event's point: whole steps, positive away from
    // the user.
    virtual void picMap_MouseWheel(const MouseEvent& event, int steps) = 0;

    virtual void mnuSound_Click() = 0;
    virtual void mnuPlotPath_Click() = 0;
    virtual void mnuCounter_Click() = 0;
    virtual void mnuAllAreas_Click() = 0;
    virtual void mnuAreaNumbers_Click() = 0;
    virtual void mnuGrid_Click() = 0;
    virtual void mnuCoords_Click() = 0;
    virtual void mnuGridLod_Click(int index) = 0;
    virtual void mnuMethodArea16N_Click() = 0;
    virtual void mnuMethodLWM_Click() = 0;
    virtual void mnuExportAreas_Click() = 0;
    virtual void mnuImportAreas_Click() = 0;
    virtual void mnuEditAreas_Click() = 0;
    virtual void mnuShowCoverage_Click() = 0;
    virtual void mnuBackgroundImage_Click() = 0;
    virtual void mnuNoBackground_Click() = 0;
    // Entries "Background 25 %" to "Background 100 %", indexes 0 to 3.
    virtual void mnuBackgroundOpacity_Click(int index) = 0;
    virtual void mnuGroundElevations_Click() = 0;
    virtual void mnuFollowAircraft_Click() = 0;
};

}  // namespace tl
