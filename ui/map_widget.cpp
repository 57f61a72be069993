#include "ui/map_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace tl {

MapWidget::MapWidget(QWidget* parent, QSize pixels, Colour background, Colour pen,
                     EventForwarder& forwarder)
    : QWidget(parent), surface_(*this, pixels, background, pen), forwarder_(forwarder) {
    setFixedSize(pixels);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The picture covers the whole widget: no background to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapWidget::paintEvent(QPaintEvent*) {
    // A window moved to a screen of another density paints again at once.
    surface_.setPixelRatio(devicePixelRatioF());
    QPainter painter(this);
    surface_.paint(painter);
}

int MapWidget::shiftState(Qt::KeyboardModifiers keys) {
    return (keys.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (keys.testFlag(Qt::ControlModifier) ? 2 : 0) | (keys.testFlag(Qt::AltModifier) ? 4 : 0);
}

MouseEvent MapWidget::toEvent(const QMouseEvent& event, Qt::MouseButtons buttons) const {
    MouseEvent result;
    result.button = (buttons.testFlag(Qt::LeftButton) ? 1 : 0) |
                    (buttons.testFlag(Qt::RightButton) ? 2 : 0) |
                    (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
    result.shift = shiftState(event.modifiers());
    const MapPoint at = surface_.toMap(event.position());
    result.x = at.x;
    result.y = at.y;
    return result;
}

void MapWidget::mousePressEvent(QMouseEvent* event) {
    forwarder_.mouseDown(toEvent(*event, event->button()));
}

void MapWidget::mouseMoveEvent(QMouseEvent* event) {
    forwarder_.mouseMove(toEvent(*event, event->buttons()));
}

void MapWidget::mouseReleaseEvent(QMouseEvent* event) {
    forwarder_.mouseUp(toEvent(*event, event->button()));
}

// Letters as their capitals' codes, Delete as 46 and Escape as 27; other keys go to the widget.
void MapWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const int code = key >= Qt::Key_A && key <= Qt::Key_Z ? key
                     : key == Qt::Key_Delete              ? 46
                     : key == Qt::Key_Escape              ? 27
                                                          : 0;
    if (code == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    forwarder_.mapKeyDown(code, shiftState(event->modifiers()));
}

// A step is 15 degrees of the wheel (120 eighths); finer turns add up until they make one.
void MapWidget::wheelEvent(QWheelEvent* event) {
    constexpr int eighthsPerStep = 120;
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / eighthsPerStep;
    wheelRemainder_ -= steps * eighthsPerStep;
    event->accept();
    if (steps == 0) {
        return;
    }
    MouseEvent at;
    at.shift = shiftState(event->modifiers());
    const MapPoint point = surface_.toMap(event->position());
    at.x = point.x;
    at.y = point.y;
    forwarder_.mapWheel(at, steps);
}

// The second press of a double-click is the double-click alone, not another button down.
void MapWidget::mouseDoubleClickEvent(QMouseEvent*) {
    forwarder_.mapDoubleClick();
}

}  // namespace tl
