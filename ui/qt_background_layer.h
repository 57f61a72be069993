#pragma once

#include <QImage>
#include <QSize>
#include <optional>

#include "core/background_layer.h"
#include "core/map_surface.h"

namespace tl {

// The background picture of the map surface. The picture is drawn at a zoom level once, into a
// picture three views wide and high around the view, with the opacity applied; a pan within it
// only copies its part again, and a zoom or a pan beyond it draws it anew.
class QtBackgroundLayer : public BackgroundLayer {
public:
    // Pictures up to this many megabytes decoded (8000 x 8000 at 4 bytes a pixel is 245).
    static constexpr int maxDecodedMegabytes = 1024;

    ImageSize loadImage(const std::filesystem::path& file) override;
    void showImage(const ImagePlacement& placement, int opacityPercent) override;
    void removeImage() override;

    // Draws the picture into `picture`, which shows the view at `scale` with `ratio` of its pixels
    // to one pixel of the view.
    void paint(QImage& picture, const SurfaceScale& scale, double ratio);

    bool shown() const { return placement_.has_value(); }
    // The bytes of the picture held at the current zoom level, and of the decoded one.
    qsizetype scaledBytes() const { return scaled_.sizeInBytes(); }
    qsizetype sourceBytes() const { return source_.sizeInBytes(); }
    // How many times the picture was drawn at a new zoom level or place.
    int renders() const { return renders_; }

private:
    // Draws the picture anew around the view.
    void render(const SurfaceScale& scale, QSize pixels, double ratio);

    QImage source_;
    std::optional<ImagePlacement> placement_;
    int opacity_ = 100;
    QImage scaled_;
    // The map position of the scaled picture's top-left corner and its pixels per map unit.
    double scaledLeft_ = 0;
    double scaledTop_ = 0;
    double perUnitX_ = 0;
    double perUnitY_ = 0;
    int renders_ = 0;
};

}  // namespace tl
