#include "ui/client_area.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/control_factory.h"
#include "ui/form_widget.h"
#include "ui/window_layout.h"

namespace tl {

namespace {

// A status line as wide as the form; its text never widens the window. A notice may take two
// lines, so that a backup's path shows whole.
QLabel* makeStatusLabel(QWidget* parent, int width, int lines) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ControlFactory::windowFont());
    label->setWordWrap(lines > 1);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(3, 0, 3, 0);
    label->setFixedSize(width, WindowLayout::pixels(WindowLayout::statusLineHeight) * lines);
    return label;
}

}  // namespace

ClientArea::ClientArea(QWidget* parent)
    : QWidget(parent), form_(new FormWidget(nullptr)), view_(new QScrollArea(this)) {
    view_->setObjectName("formView");
    view_->setFrameShape(QFrame::NoFrame);
    // Tab moves through the form's controls only; the view follows the focus.
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setWidget(form_);
    const int width = form_->width();
    areas_ = makeStatusLabel(this, width, 1);
    areas_->setObjectName("statusAreas");
    notice_ = makeStatusLabel(this, width, 2);
    notice_->setObjectName("statusNotice");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(view_);
    column->addWidget(areas_);
    column->addWidget(notice_);
    fitFormInto(form_->height());
}

void ClientArea::fitFormInto(int height) {
    if (height >= form_->height()) {
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setFixedSize(form_->size());
        return;
    }
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int bar = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    view_->setFixedSize(form_->width() + bar, std::max(height, 1));
}

int ClientArea::statusHeight() const {
    return areas_->height() + notice_->height();
}

QLabel& ClientArea::statusLabel(Window::StatusLine line) const {
    return line == Window::StatusLine::Areas ? *areas_ : *notice_;
}

void ClientArea::setStatus(Window::StatusLine line, const QString& text) {
    statusLabel(line).setText(text);
    statusLabel(line).setToolTip(text);
}

QString ClientArea::status(Window::StatusLine line) const {
    return statusLabel(line).text();
}

}  // namespace tl
