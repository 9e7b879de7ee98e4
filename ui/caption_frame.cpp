#include "ui/caption_frame.h"

#include <qdrawutil.h>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace ui {

void CaptionFrame::setTitle(const QString& title) {
    title_ = title;
    setAccessibleName(title);
    update();
}

namespace {

/// The caption's ink, from the origin of its baseline.
QRect captionInk(const QWidget& frame, const QString& title) {
    return QFontMetrics(frame.font()).tightBoundingRect(title);
}

/// Room between the caption's ink and the edges of its box.
constexpr int captionMargin = 2;

}  // namespace

QRect CaptionFrame::captionRect() const {
    // As tall as the ink and a pixel around it, not as the font's line: the stand-in fonts'
    // lines are taller than the frames were drawn for, and the band would reach under the
    // first label (Label4 lies 32 pixels below the top of Frame2).
    const QRect ink = captionInk(*this, title());
    const int width = std::max(QFontMetrics(font()).horizontalAdvance(title()), ink.right() + 1) -
                      std::min(ink.left(), 0);
    return {7, 0, width + 2 * captionMargin, ink.height() + 2};
}

void CaptionFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect caption = captionRect();
    qDrawShadeRect(&painter, rect().adjusted(0, caption.height() / 2, 0, 0), palette(), true, 1, 0);
    painter.fillRect(caption, palette().window());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect ink = captionInk(*this, title());
    painter.drawText(QPoint(caption.left() + captionMargin - std::min(ink.left(), 0),
                            caption.top() + 1 - ink.top()),
                     title());
}

}  // namespace ui
