#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>

#include "core/map_surface.h"
#include "ui/qt_background_layer.h"
#include "ui/qt_convert.h"

class QPainter;
class QWidget;

namespace tl {

// A position on the map in map units.
struct MapPoint {
    float x = 0;
    float y = 0;
};

// The map surface drawn into a persistent picture. The aircraft marker is painted on top of the
// picture and is never part of it. Drawing writes the picture's pixels directly: no allocation per
// call, and one repaint request until the view has painted, for the bounding rectangle of what
// changed: a dot and a marker move, a poll's whole drawing, repaint a few pixels only. On a
// high-density screen the picture has the screen's pixels (the view's device pixel ratio times
// its size), so that the map is drawn sharp at the same proportions: positions are in the view's
// pixels, pen widths scale with them.
class QtMapSurface : public MapSurface {
public:
    // `view` shows the picture: it is asked to repaint after drawing and carries the pointer. The
    // scale starts as the picture's size in twips.
    QtMapSurface(QWidget& view, QSize pixels, Colour background, Colour pen);

    void clear() override;

    SurfaceScale scale() const override { return scale_; }
    // Throws tl::Failure for a zero or non-finite width or height and keeps the old scale.
    void setScale(const SurfaceScale& scale) override;

    void setPenColour(Colour colour) override { pen_ = toQRgb(colour); }
    // Throws tl::Failure for a width outside 1 to 32767.
    void setPenWidth(int pixels) override;

    // The view's device pixel ratio, when its window moves to a screen of another density: what
    // is drawn is scaled to the new pixels, and what is drawn from now on is sharp on them.
    void setPixelRatio(double ratio);

    void setCurrentPoint(float x, float y) override;
    void point(float x, float y) override;
    void point(float x, float y, Colour colour) override;
    void lineTo(float x, float y, Colour colour) override;
    // Like a line statement, it leaves the current point at its end.
    void line(float x1, float y1, float x2, float y2) override;
    void text(std::string_view text) override;

    void setMarkerColour(Colour colour) override {
        marker_ = toQRgb(colour);
        requestRepaint(markerRect());
    }
    void moveMarker(float left, float top) override;
    MarkerSize markerSize() const override;

    void useDefaultPointer() override;
    // A missing file is failure 53; a file that holds no cursor picture is failure 481.
    void useCursorFile(const std::filesystem::path& cursorFile) override;

    // The picture drawn under everything at every clear.
    QtBackgroundLayer& background() { return backdrop_; }
    const QtBackgroundLayer& background() const { return backdrop_; }

    // The persistent picture, without the marker, in the screen's pixels.
    const QImage& picture() const { return picture_; }
    // Paints the picture with the marker on top.
    void paint(QPainter& painter);
    // A pixel position on the view in map units.
    MapPoint toMap(QPointF pixel) const;

private:
    // A position in map units in pixels of the view, and in pixels of the picture.
    QPointF toPixels(float x, float y) const;
    QPointF toPicture(float x, float y) const { return toPixels(x, y) * ratio_; }
    void dot(QPointF centre, QRgb colour);
    void stamp(int x, int y, QRgb colour);
    void segment(QPointF from, QPointF to, QRgb colour);
    // The marker's pixels on the view; empty when it is off any usable place.
    QRect markerRect() const;
    // Asks for a repaint of `area`, in the view's pixels, or of the whole view.
    void requestRepaint() { requestRepaint(QRect(QPoint(), size_)); }
    void requestRepaint(const QRect& area);

    QWidget& view_;
    QSize size_;
    double ratio_;
    QImage picture_;
    QRgb background_;
    QRgb pen_;
    // The pen's width in pixels of the view, and in pixels of the picture.
    int penPixels_ = 1;
    int penWidth_ = 1;
    SurfaceScale scale_;
    double pixelsPerUnitX_ = 1;
    double pixelsPerUnitY_ = 1;
    float currentX_ = 0;
    float currentY_ = 0;
    // The marker's top left corner in pixels of the view.
    QPointF markerAt_;
    QRgb marker_;
    // What waits to be repainted: empty once the view has painted.
    QRect dirty_;
    QtBackgroundLayer backdrop_;
};

}  // namespace tl
