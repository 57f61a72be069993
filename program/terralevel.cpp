#include "program/terralevel.h"

#include "areas/file_names.h"
#include "common/file_backup.h"

namespace tl {

Terralevel::Terralevel(Window& window, MapSurface& surface, EventPump& pump,
                       ProcessLauncher& launcher, FsuipcTransport& transport, FileChooser& chooser,
                       ProgramFolder folder, NumberText numbers, const Clock& clock)
    : folder_(std::move(folder)),
      numbers_(numbers),
      errors_(window),
      context_(window, errors_, folder_, numbers_, state_),
      client_(transport, [&window](const std::string& text) { window.showMessage(text); }),
      link_(client_, window, state_.link),
      painter_(context_, surface, link_, pump),
      reader_(context_, client_, link_),
      scale_(context_, reader_, surface, painter_),
      tracker_(context_, reader_, surface, painter_),
      coverage_(context_),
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
      status_(window, state_),
      mainLoop_(window, pump, errors_, client_, link_, tracker_, clock, state_.link) {
    link_.attachMap(scale_);
    tracker_.attachMap(scale_);
    mainLoop_.attachStatus(status_);
    painter_.setOverlay([this] { editMouse_.drawSelection(); });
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
