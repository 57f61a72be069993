// KMZ files as --import and the Areas menu read them: the zip archive, then the KML it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/import_plan_check.h"
#include "interchange/interchange_error.h"
#include "interchange/kml_reader.h"
#include "interchange/kmz_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const std::string kml = tl::KmzArchive::kml(tl::fuzz::textOf(data, size));
        tl::fuzz::check(kml.size() <= tl::KmzArchive::maxKmlSize, "the KML unpacked is bounded");
        tl::fuzz::checkImportPlan(tl::KmlReader::read(kml));
    } catch (const tl::InterchangeError&) {
        // A refusal of the whole file, with its reason.
    }
    return 0;
}
