/*
 * Paints the sunken border first, then the picture chosen for the current device pixel ratio.
 */
#include "ui/picture_box.h"

#include <QPainter>

namespace ui {

PictureBox::PictureBox(const Picture& picture, QWidget* parent)
    : QFrame(parent), picture_(picture) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(2);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Without the clip, a picture larger than the inner area would paint over the 2-pixel border.
    painter.setClipRect(contentsRect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(contentsRect().topLeft(), picture_.at(devicePixelRatioF()));
}

}  // namespace ui
