#include "fuzz/support/import_plan_check.h"

#include "areas/area_document.h"
#include "areas/area_name_check.h"
#include "fuzz/support/fuzz_check.h"
#include "interchange/area_import.h"

namespace tl::fuzz {

void checkImportPlan(const ForeignFile& file) {
    for (const ForeignFile::Area& area : file.areas) {
        check(area.positions.size() >= 3, "every area has three vertices or more");
    }
    for (const char mark : {'.', ','}) {
        const NumberText numbers(mark);
        const AreaImport::Plan plan = AreaImport::plan(file, {"a", "B-2"}, numbers, {100.0, ""});
        check(plan.taken.size() + plan.refusals.size() >= file.areas.size(),
              "every area is let in or refused");
        const AreaDocument back = AreaDocument::parse(plan.text, numbers);
        check(!back.failure.has_value(), "the areas let in load without a failure");
        check(back.areas.size() == plan.taken.size(), "each area let in loads as one area");
        for (std::size_t i = 0; i < plan.taken.size(); ++i) {
            const AreaImport::Plan::Taken& taken = plan.taken[i];
            check(i == 0 || plan.taken[i - 1].area < taken.area, "the areas let in keep order");
            check(back.areas[i].name == taken.name, "the areas load under their names");
            check(back.areas[i].vertices.size() == file.areas[taken.area].positions.size(),
                  "an area let in keeps its vertices");
            for (const std::string& other : {std::string("a"), std::string("B-2")}) {
                check(!AreaNameCheck::sameFileName(taken.name, other),
                      "no area takes a name the file holds");
            }
            for (std::size_t j = 0; j < i; ++j) {
                check(!AreaNameCheck::sameFileName(taken.name, plan.taken[j].name),
                      "no two areas let in share a file name");
            }
        }
    }
}

}  // namespace tl::fuzz
