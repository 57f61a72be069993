#include "interchange/exported_area.h"

#include "common/failure.h"
#include "common/local_text.h"

namespace tl {

ExportedArea ExportedArea::of(const AreaRecord& area, const NumberText& numbers) {
    ExportedArea result;
    result.name = LocalText::toUtf8(area.name);
    if (area.elevation) {
        try {
            result.elevation = numbers.parse(*area.elevation);
        } catch (const Failure&) {
            result.elevation.reset();
        }
    }
    result.vertices = &area.vertices;
    return result;
}

}  // namespace tl
