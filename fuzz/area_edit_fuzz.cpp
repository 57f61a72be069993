// The area editor's reading of flatten.txt, under both decimal marks: the areas and the tail give
// the file back byte for byte, and an edit and its undo leave it as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "editing/area_edit.h"
#include "editing/area_model.h"
#include "fuzz/support/fuzz_check.h"

using tl::fuzz::check;

namespace {

void editUnder(std::string_view text, char mark) {
    const tl::NumberText numbers(mark);
    tl::AreaModel model = tl::AreaModel::parse(text, numbers);
    check(model.text(numbers) == text, "the areas and the tail are the file");
    check(model.areas.size() <= 128, "at most 128 areas");
    if (!model.refusal().empty() || model.areas.empty()) {
        return;
    }
    const std::size_t area = text.size() % model.areas.size();
    const tl::AreaEdit edit = tl::AreaEdit::reverse(model, area);
    edit.apply(model);
    const std::string edited = model.text(numbers);
    const tl::AreaModel back = tl::AreaModel::parse(edited, numbers);
    check(back.refusal().empty() && back.areas.size() == model.areas.size(),
          "an edited file reads back whole");
    check(back.areas[area].vertices.size() == model.areas[area].vertices.size(),
          "the edited area keeps its vertices");
    check(back.effectiveElevation(area) == model.effectiveElevation(area),
          "the edited area keeps its elevation");
    edit.revert(model);
    check(model.text(numbers) == text, "the undone edit gives the file back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tl::fuzz::underEachMark(tl::fuzz::textOf(data, size), editUnder);
    return 0;
}
