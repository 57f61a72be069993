#include "fuzz/support/import_plan_check.h"

#include "areas/area_document.h"
#include "fuzz/support/fuzz_check.h"
#include "interchange/area_import.h"

namespace tl::fuzz {

void checkImportPlan(const ForeignFile& file) {
    for (const ForeignFile::Area& area : file.areas) {
        check(!area.feature.empty(), "every area names its feature");
    }
    for (const char mark : {'.', ','}) {
        const NumberText numbers(mark);
        const AreaImport::Plan plan = AreaImport::plan(file, 0, numbers, 100.0);
        check(plan.taken.size() + plan.refusals.size() >= file.areas.size(),
              "every area is let in or refused");
        const AreaDocument back = AreaDocument::parse(plan.text, numbers);
        check(!back.failure.has_value(), "the areas let in load without a failure");
        check(back.areas.size() == plan.taken.size(), "each area let in loads as one area");
        std::size_t next = 0;
        for (const ForeignFile::Area& area : file.areas) {
            if (next < plan.taken.size() && plan.taken[next] == area.feature &&
                back.areas[next].name == area.name) {
                check(back.areas[next].vertices.size() == area.positions.size(),
                      "an area let in keeps its vertices");
                ++next;
            }
        }
        check(next == plan.taken.size(), "the areas let in load in order under their names");
    }
}

}  // namespace tl::fuzz
