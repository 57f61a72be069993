#include "editing/area_editor.h"

#include <utility>

#include "common/file_backup.h"
#include "common/text_file.h"
#include "editing/edit_refused.h"

namespace tl {

AreaEditor::AreaEditor(std::filesystem::path file, const NumberText& numbers, LocalTime now)
    : file_(std::move(file)), numbers_(numbers), now_(std::move(now)) {}

const AreaModel& AreaEditor::model() {
    std::string text = TextFile::exists(file_) ? TextFile::readAll(file_) : std::string();
    if (read_ && text == text_) {
        return model_;
    }
    const bool grew = read_ && text.starts_with(text_);
    model_ = AreaModel::parse(text, numbers_);
    text_ = std::move(text);
    read_ = true;
    if (!grew) {
        undo_.clear();
        redo_.clear();
    }
    return model_;
}

void AreaEditor::requireEditable() const {
    if (!model_.refusal().empty()) {
        throw EditRefused(model_.refusal());
    }
}

void AreaEditor::perform(const std::function<AreaEdit(const AreaModel&)>& make) {
    model();
    requireEditable();
    AreaEdit edit = make(model_);
    edit.apply(model_);
    write([&] { edit.revert(model_); });
    undo_.push_back(std::move(edit));
    redo_.clear();
}

bool AreaEditor::undo() {
    model();
    return step(undo_, redo_, false);
}

bool AreaEditor::redo() {
    model();
    return step(redo_, undo_, true);
}

bool AreaEditor::step(std::vector<AreaEdit>& from, std::vector<AreaEdit>& to, bool forward) {
    if (from.empty()) {
        return false;
    }
    requireEditable();
    const AreaEdit& edit = from.back();
    try {
        forward ? edit.apply(model_) : edit.revert(model_);
    } catch (const EditRefused&) {
        from.pop_back();
        throw;
    }
    write([&] { forward ? edit.revert(model_) : edit.apply(model_); });
    to.push_back(std::move(from.back()));
    from.pop_back();
    return true;
}

void AreaEditor::write(const std::function<void()>& back) {
    try {
        if (!backedUp_) {
            backup_ = FileBackup::copy(file_, now_()).value_or(std::filesystem::path());
            backedUp_ = true;
        }
        model_.settle(numbers_);
        std::string text = model_.text(numbers_);
        TextFile::replaceText(file_, text);
        text_ = std::move(text);
    } catch (...) {
        back();
        throw;
    }
}

}  // namespace tl
