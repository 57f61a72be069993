#pragma once

#include "areas/area_file.h"
#include "areas/capture_commands.h"
#include "areas/form_startup.h"
#include "areas/scenery_coverage.h"
#include "areas/settings_reader.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "core/clock.h"
#include "core/edit_prompts.h"
#include "core/error_reporter.h"
#include "core/event_pump.h"
#include "core/file_chooser.h"
#include "core/ground_table_view.h"
#include "core/handler_context.h"
#include "core/map_surface.h"
#include "core/process_launcher.h"
#include "core/window.h"
#include "core/window_events.h"
#include "editing/area_editor.h"
#include "map/coverage_outlines.h"
#include "map/map_mouse.h"
#include "map/map_painter.h"
#include "map/map_scale.h"
#include "map/view_options.h"
#include "model/program_state.h"
#include "program/area_edit_mouse.h"
#include "program/areas_menu.h"
#include "program/background_image.h"
#include "program/ground_elevations.h"
#include "program/main_loop.h"
#include "program/status_report.h"
#include "scasm/build_command.h"
#include "scasm/checked_new_area.h"
#include "simlink/aircraft_mover.h"
#include "simlink/fsuipc_client.h"
#include "simlink/fsuipc_transport.h"
#include "simlink/link_control.h"
#include "simlink/position_reader.h"
#include "simlink/position_tracker.h"
#include "terrain/system_file_mapper.h"
#include "terrain/terrain_data.h"

namespace tl {

// Terralevel without its window system: owns the program's state, wires the handlers to it, to
// each other and to the ports, and delivers the window's events to them. The handlers change the
// state and write what the window shows; the window is never read back as state. The Qt layer
// constructs it with its ports and runs Main().
class Terralevel : public WindowEvents {
public:
    Terralevel(Window& window, MapSurface& surface, EventPump& pump, ProcessLauncher& launcher,
               FsuipcTransport& transport, FileChooser& chooser, ProgramFolder folder,
               NumberText numbers, const Clock& clock);

    Terralevel(const Terralevel&) = delete;
    Terralevel& operator=(const Terralevel&) = delete;

    // Runs the program until Exit; returns when it is to end.
    void Main() { mainLoop_.Main(); }

    void Form_Load() override {
        startup_.Form_Load();
        background_.showAtStart();
    }
    void Form_Activate() override { startup_.Form_Activate(); }
    void Form_CloseRequest() override { link_.cmdExit_Click(); }

    void cmdStatus_Click() override { link_.cmdStatus_Click(); }
    void cmdExit_Click() override { link_.cmdExit_Click(); }
    // The grid and what else the map shows are drawn again at once on the empty map.
    void cmdNewFile_Click() override;
    void cmdAddArea_Click() override { newArea_.cmdAddArea_Click(); }
    void cmdAddVertex_Click() override { capture_.cmdAddVertex_Click(); }
    void cmdLinkVertices_Click() override { capture_.cmdLinkVertices_Click(); }
    void cmdClear_Click() override { tracker_.cmdClear_Click(); }
    // The build's outcome goes to the status lines.
    void cmdCreateBGL_Click() override;
    void cmdZoomIn_Click() override { scale_.cmdZoomIn_Click(); }
    void cmdZoomOut_Click() override { scale_.cmdZoomOut_Click(); }
    void cmdRecenter_Click() override { scale_.cmdRecenter_Click(); }
    void cmdRedraw_Click() override { scale_.cmdRedraw_Click(); }
    void txtElevation_DblClick() override { capture_.txtElevation_DblClick(); }

    // The map's mouse, which edits areas while "Edit Areas" is checked.
    void picMap_MouseDown(const MouseEvent& event) override { editMouse_.picMap_MouseDown(event); }
    void picMap_MouseMove(const MouseEvent& event) override { editMouse_.picMap_MouseMove(event); }
    void picMap_MouseUp(const MouseEvent& event) override { editMouse_.picMap_MouseUp(event); }
    void picMap_DblClick() override { editMouse_.picMap_DblClick(); }
    void picMap_KeyDown(int keyCode, int shift) override {
        editMouse_.picMap_KeyDown(keyCode, shift);
    }
    void picMap_MouseWheel(const MouseEvent& event, int steps) override {
        scale_.picMap_MouseWheel(event, steps);
    }

    void mnuSound_Click() override { options_.mnuSound_Click(); }
    void mnuPlotPath_Click() override { options_.mnuPlotPath_Click(); }
    void mnuCounter_Click() override { options_.mnuCounter_Click(); }
    void mnuAllAreas_Click() override { options_.mnuAllAreas_Click(); }
    void mnuAreaNumbers_Click() override { options_.mnuAreaNumbers_Click(); }
    void mnuGrid_Click() override { options_.mnuGrid_Click(); }
    void mnuCoords_Click() override { options_.mnuCoords_Click(); }
    void mnuGridLod_Click(int index) override { options_.mnuGridLod_Click(index); }
    void mnuMethodArea16N_Click() override { options_.mnuMethodArea16N_Click(); }
    void mnuMethodLWM_Click() override { options_.mnuMethodLWM_Click(); }
    void mnuExportAreas_Click() override { areasMenu_.mnuExportAreas_Click(); }
    void mnuImportAreas_Click() override { areasMenu_.mnuImportAreas_Click(); }
    void mnuEditAreas_Click() override { editMouse_.mnuEditAreas_Click(); }
    void mnuShowCoverage_Click() override { outlines_.mnuShowCoverage_Click(); }
    void mnuBackgroundImage_Click() override { background_.mnuBackgroundImage_Click(); }
    void mnuNoBackground_Click() override { background_.mnuNoBackground_Click(); }
    void mnuBackgroundOpacity_Click(int index) override {
        background_.mnuBackgroundOpacity_Click(index);
    }
    void mnuGroundElevations_Click() override { groundElevations_.mnuGroundElevations_Click(); }
    void mnuFollowAircraft_Click() override { options_.mnuFollowAircraft_Click(); }

    // The questions that area editing asks; without them it offers no area menu.
    void attachEditPrompts(EditPrompts& prompts) { editMouse_.attachPrompts(prompts); }
    // Where the background picture is drawn; without it the background entries do nothing.
    void attachBackground(BackgroundLayer& layer) { background_.attachLayer(layer); }
    // Where Ground Elevations shows its table; without it the entry does nothing.
    void attachGroundTableView(GroundTableView& view) { groundElevations_.attachView(view); }
    // The questions that Import Areas... asks about what a file lacks.
    void attachImportPrompts(ImportPrompts& prompts) { areasMenu_.attachPrompts(prompts); }

    // The state, for tests and tools.
    const ProgramState& state() const { return state_; }
    const AreaTable& areas() const { return state_.areas; }
    const PathRecord& path() const { return state_.path; }
    const AircraftPosition& aircraft() const { return state_.aircraft; }
    const MapView& view() const { return state_.view; }
    const GridSettings& grid() const { return state_.grid; }
    const LinkControl& link() const { return link_; }
    const SceneryCoverage& coverage() const { return coverage_; }
    const AreaEditMouse& areaEditing() const { return editMouse_; }

private:
    const ProgramFolder folder_;
    const NumberText numbers_;

    ProgramState state_;
    SystemFileMapper mapper_;
    TerrainData terrain_;
    ErrorReporter errors_;
    HandlerContext context_;
    FsuipcClient client_;
    LinkControl link_;
    MapPainter painter_;
    PositionReader reader_;
    AircraftMover mover_;
    MapScale scale_;
    PositionTracker tracker_;
    SceneryCoverage coverage_;
    CoverageOutlines outlines_;
    SettingsReader settings_;
    AreaFile areaFile_;
    FormStartup startup_;
    CaptureCommands capture_;
    CheckedNewArea newArea_;
    MapMouse mouse_;
    AreaEditor editor_;
    AreaEditMouse editMouse_;
    ViewOptions options_;
    BuildCommand build_;
    AreasMenu areasMenu_;
    BackgroundImage background_;
    GroundElevations groundElevations_;
    StatusReport status_;
    MainLoop mainLoop_;
};

}  // namespace tl
