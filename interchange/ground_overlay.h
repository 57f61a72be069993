#pragma once

#include <string>
#include <string_view>

#include "core/background_layer.h"

namespace tl {

// The first GroundOverlay of a KML file (in Documents and Folders at any depth, with or without
// the kml: prefix): the picture its Icon's href names and the LatLonBox it is stretched over,
// turned by `rotation` degrees anticlockwise about the box's centre.
struct GroundOverlay {
    // A KML file of an image overlay is small; a larger one is refused unread.
    static constexpr std::size_t maxBytes = 16 * 1024 * 1024;

    std::string href;
    double north = 0;
    double south = 0;
    double east = 0;
    double west = 0;
    double rotation = 0;

    // Throws InterchangeError naming the line, or the element that is missing or wrong.
    static GroundOverlay read(std::string_view text);
    // The placement of a picture of that size stretched over the box and turned; an east bound
    // west of the west one crosses the 180th meridian.
    ImagePlacement placement(ImageSize size) const;
};

}  // namespace tl
