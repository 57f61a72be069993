#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "editing/area_edit.h"
#include "editing/area_model.h"

namespace tl {

// Edits of the area file in one session, with undo and redo without limit. The file follows
// every edit: it is replaced whole (TextFile::replaceText), and before the session's first write
// it is copied into the folder "backups" beside it (FileBackup). Refusals are thrown as EditRefused
// and file failures as Failure; either way the file and the areas stay as they were.
class AreaEditor {
public:
    using LocalTime = std::function<std::tm()>;

    AreaEditor(std::filesystem::path file, const NumberText& numbers, LocalTime now);

    // The areas as the file holds them now. A file that changed since the last read or write is
    // read again; when it only grew at its end (a capture), the history stays, else it is cleared.
    const AreaModel& model();

    // Makes the edit that `make` builds from the current areas, and writes the file.
    void perform(const std::function<AreaEdit(const AreaModel&)>& make);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Each returns false when there is nothing to undo or redo. An edit that the areas no longer
    // allow is dropped from the history, and its refusal thrown.
    bool undo();
    bool redo();

    // The copy made before the session's first write; empty until then.
    const std::filesystem::path& backup() const { return backup_; }

private:
    void requireEditable() const;
    // Writes the areas; on a failure the step is taken back before the failure goes on.
    void write(const std::function<void()>& back);
    bool step(std::vector<AreaEdit>& from, std::vector<AreaEdit>& to, bool forward);

    std::filesystem::path file_;
    const NumberText& numbers_;
    LocalTime now_;

    bool read_ = false;
    std::string text_;  // the file's bytes as last read or written
    AreaModel model_;
    std::vector<AreaEdit> undo_;
    std::vector<AreaEdit> redo_;
    std::filesystem::path backup_;
    bool backedUp_ = false;
};

}  // namespace tl
