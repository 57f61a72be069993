#include "ui/qt_background_layer.h"

#include <QImageReader>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "common/failure.h"
#include "ui/qt_convert.h"

namespace tl {

namespace {
// A transform beyond this many pixels per picture pixel, or placing the picture this far off, is
// not drawn: the raster engine's coordinates would overflow.
constexpr double farAway = 1e7;
}  // namespace

ImageSize QtBackgroundLayer::loadImage(const std::filesystem::path& file) {
    QImageReader reader(QString::fromStdU16String(file.u16string()));
    reader.setAllocationLimit(maxDecodedMegabytes);
    QImage image = reader.read();
    if (image.isNull()) {
        throw Failure(
            481, "Invalid picture: " + file.string() + ": " + toLocalText(reader.errorString()));
    }
    source_ = std::move(image);
    scaled_ = QImage();
    return {source_.width(), source_.height()};
}

void QtBackgroundLayer::showImage(const ImagePlacement& placement, int opacityPercent) {
    placement_ = placement;
    opacity_ = std::clamp(opacityPercent, 1, 100);
    scaled_ = QImage();
}

void QtBackgroundLayer::removeImage() {
    placement_.reset();
    source_ = QImage();
    scaled_ = QImage();
}

void QtBackgroundLayer::paint(QImage& picture, const SurfaceScale& scale, double ratio) {
    if (!placement_ || source_.isNull()) {
        return;
    }
    const QSize pixels(picture.width(), picture.height());
    const double perUnitX = pixels.width() / static_cast<double>(scale.width);
    const double perUnitY = pixels.height() / static_cast<double>(scale.height);
    const double offsetX = (scale.left - scaledLeft_) * perUnitX;
    const double offsetY = (scale.top - scaledTop_) * perUnitY;
    const bool within = offsetX >= 0 && offsetY >= 0 &&
                        offsetX + pixels.width() <= scaled_.width() &&
                        offsetY + pixels.height() <= scaled_.height();
    if (scaled_.isNull() || perUnitX != perUnitX_ || perUnitY != perUnitY_ || !within) {
        render(scale, pixels, ratio);
    }
    if (scaled_.isNull()) {
        return;
    }
    QPainter painter(&picture);
    painter.drawImage(QPointF(-(scale.left - scaledLeft_) * perUnitX / ratio,
                              -(scale.top - scaledTop_) * perUnitY / ratio),
                      scaled_);
}

void QtBackgroundLayer::render(const SurfaceScale& scale, QSize pixels, double ratio) {
    ++renders_;
    perUnitX_ = pixels.width() / static_cast<double>(scale.width);
    perUnitY_ = pixels.height() / static_cast<double>(scale.height);
    scaledLeft_ = scale.left - static_cast<double>(scale.width);
    scaledTop_ = scale.top - static_cast<double>(scale.height);
    const ImagePlacement& p = *placement_;
    const QTransform transform(perUnitX_ * p.a, perUnitY_ * p.d, perUnitX_ * p.b, perUnitY_ * p.e,
                               perUnitX_ * (p.c - scaledLeft_), perUnitY_ * (p.f - scaledTop_));
    const double terms[] = {transform.m11(), transform.m12(), transform.m21(),
                            transform.m22(), transform.dx(),  transform.dy()};
    const bool drawable = std::all_of(std::begin(terms), std::end(terms), [](double t) {
        return std::isfinite(t) && std::abs(t) < farAway;
    });
    if (!drawable || !transform.isInvertible()) {
        scaled_ = QImage();
        return;
    }
    scaled_ = QImage(pixels * 3, QImage::Format_ARGB32_Premultiplied);
    scaled_.fill(Qt::transparent);
    QPainter painter(&scaled_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(opacity_ / 100.0);
    painter.setTransform(transform);
    painter.drawImage(QPointF(0, 0), source_);
    painter.end();
    scaled_.setDevicePixelRatio(ratio);
}

}  // namespace tl
