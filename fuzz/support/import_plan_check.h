#pragma once

#include "interchange/foreign_file.h"

namespace tl::fuzz {

// What the import lets in from a file read by a reader loads back, under each decimal mark, as
// the same areas with the same names and vertices; no area it lets in breaks the area file.
void checkImportPlan(const ForeignFile& file);

}  // namespace tl::fuzz
