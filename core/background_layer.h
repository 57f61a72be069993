#pragma once

#include <filesystem>

namespace tl {

// The size of a picture in pixels.
struct ImageSize {
    int width = 0;
    int height = 0;
};

// Where a picture lies on the map: the point (u, v) of the picture, in pixels from its top-left
// corner, lies at map x (longitude) a u + b v + c and map y (latitude) d u + e v + f.
struct ImagePlacement {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 0;
    double e = 1;
    double f = 0;
};

// A georeferenced picture under everything drawn on the map surface. It is drawn at every clear
// of the surface, in the surface's scale, once it is shown.
class BackgroundLayer {
public:
    virtual ~BackgroundLayer() = default;

    // Decodes the picture file, which replaces the one held, and returns its size; throws
    // tl::Failure naming the file when it cannot be read, and keeps the one held then.
    virtual ImageSize loadImage(const std::filesystem::path& file) = 0;
    // Shows the held picture at the placement and opacity (1 to 100 %) from the next clear on.
    virtual void showImage(const ImagePlacement& placement, int opacityPercent) = 0;
    // Draws no picture from the next clear on, and lets the held one go.
    virtual void removeImage() = 0;
};

}  // namespace tl
