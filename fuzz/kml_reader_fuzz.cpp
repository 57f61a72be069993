// KML files as --import and the Areas menu read them.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/import_plan_check.h"
#include "interchange/interchange_error.h"
#include "interchange/kml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        tl::fuzz::checkImportPlan(tl::KmlReader::read(tl::fuzz::textOf(data, size)));
    } catch (const tl::InterchangeError&) {
        // A refusal of the whole file, with its reason.
    }
    return 0;
}
