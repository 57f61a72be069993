#include "program/terralevel.h"

#include "areas/file_names.h"
#include "common/file_backup.h"

namespace tl {

Terralevel::Terralevel(Window& window, MapSurface& surface, EventPump& pump,
                       ProcessLauncher& launcher, FsuipcTransport& transport, FileChooser& chooser,
                       ProgramFolder folder, NumberText numbers, const Clock& clock)
    : folder_(std::move(folder)),
      numbers_(numbers),
      terrain_(folder_.path(), state_.ground, mapper_),
      errors_(window),
      context_(window, errors_, folder_, numbers_, state_),
      client_(transport, [&window](const std::string& text) { window.showMessage(text); }),
      link_(client_, window, state_.link),
      painter_(context_, surface, link_, pump),
      reader_(context_, client_, link_),
      mover_(context_, client_, link_, reader_),
      scale_(context_, reader_, surface, painter_),
      tracker_(context_, reader_, surface, painter_),
      coverage_(context_),
      outlines_(context_, coverage_.coverageList(), surface, painter_),
      settings_(context_),
      areaFile_(context_, surface),
      startup_(context_, link_, surface, painter_, {settings_, areaFile_, coverage_}),
      capture_(context_, reader_, painter_, surface, link_),
      newArea_(context_, capture_),
      mouse_(context_, surface, painter_, coverage_),
      editor_(folder_.file(files::areaFile), numbers_, FileBackup::localNow),
      editMouse_(context_, mouse_, surface, painter_, editor_),
      options_(context_, surface, painter_, coverage_),
      build_(context_, launcher),
      areasMenu_(context_, chooser, areaFile_, painter_),
      background_(context_, chooser, painter_),
      groundElevations_(context_, terrain_, editor_, painter_),
      status_(window, state_),
      mainLoop_(window, pump, errors_, client_, link_, tracker_, clock, state_.link) {
    link_.attachMap(scale_);
    tracker_.attachMap(scale_);
    mainLoop_.attachStatus(status_);
    painter_.setOverlay([this] { editMouse_.drawSelection(); });
    painter_.setUnderlay([this] { outlines_.draw(); });
    editMouse_.attachPlacement(mover_);
    editMouse_.attachGround(terrain_);
    // The terrain is the program's own: the check shares it without owning it.
    build_.checkGround([this](const std::filesystem::path&) -> std::optional<GroundCheck> {
        if (state_.ground.tolerance <= 0 || !terrain_.hasTerrain()) {
            return std::nullopt;
        }
        return GroundCheck(std::shared_ptr<GroundSurvey>(std::shared_ptr<void>(), &terrain_),
                           state_.ground.tolerance, numbers_);
    });
}

void Terralevel::cmdNewFile_Click() {
    areaFile_.cmdNewFile_Click();
    painter_.redrawMap();
}

void Terralevel::cmdCreateBGL_Click() {
    if (const auto outcome = build_.cmdCreateBGL_Click()) {
        state_.notice = StatusReport::buildNotice(*outcome);
    }
}

}  // namespace tl
