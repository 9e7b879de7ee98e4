/*
 * Fills four strips along the widget's edges with one colour and lets mouse events pass to what
 * lies beneath.
 */
#include "ui/shape_rect.h"

#include <QPainter>

namespace ui {

ShapeRect::ShapeRect(const QColor& colour, int lineWidth, QWidget* parent)
    : QWidget(parent), colour_(colour), lineWidth_(lineWidth) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ShapeRect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    const QRect r = rect();
    const int w = lineWidth_;
    painter.drawRect(r.left(), r.top(), r.width(), w);
    painter.drawRect(r.left(), r.bottom() - w + 1, r.width(), w);
    // The sides skip the corners, so a translucent colour isn't laid twice; with height 10 and
    // width 2 they cover rows 2 to 7.
    painter.drawRect(r.left(), r.top() + w, w, r.height() - 2 * w);
    painter.drawRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w);
}

}  // namespace ui
