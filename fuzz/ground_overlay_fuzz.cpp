// The KML image overlays and world files that Areas > Background Image... reads.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_check.h"
#include "interchange/ground_overlay.h"
#include "interchange/interchange_error.h"
#include "interchange/world_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = tl::fuzz::textOf(data, size);
    try {
        const tl::GroundOverlay overlay = tl::GroundOverlay::read(text);
        tl::fuzz::check(!overlay.href.empty(), "an overlay names its picture");
        tl::fuzz::check(overlay.north > overlay.south && std::abs(overlay.north) <= 90,
                        "the box lies north to south on the earth");
        const tl::ImagePlacement p = overlay.placement({1, 1});
        tl::fuzz::check(std::isfinite(p.a) && std::isfinite(p.c) && std::isfinite(p.f),
                        "the placement is finite");
    } catch (const tl::InterchangeError&) {
        // A refusal, with its reason.
    }
    try {
        const tl::WorldFile file = tl::WorldFile::read(text);
        tl::fuzz::check(file.a * file.e - file.b * file.d != 0, "the terms place a picture");
    } catch (const tl::InterchangeError&) {
        // A refusal, with its reason.
    }
    return 0;
}
