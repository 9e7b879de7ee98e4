/*
 * Paints a caption by breaking it into lines for the current width, measuring the ink they share
 * and deriving each line's baseline from it.
 */
#include "ui/static_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace ui {

QStringList StaticLabel::lines() const {
    if (!wordWrap())
        return {text()};
    QTextLayout layout(text(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where the line breaks, so it must be set before the text range is
        // read.
        line.setLineWidth(width());
        lines << text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

void StaticLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetricsF metrics(font());
    const QStringList shown = lines();
    // The lines' common ink, so that their baselines keep one pitch.
    qreal inkTop = 0, inkBottom = 0;
    for (const QString& line : shown) {
        const QRectF ink = metrics.tightBoundingRect(line);
        inkTop = std::min(inkTop, ink.top());
        inkBottom = std::max(inkBottom, ink.bottom());
    }
    const auto count = static_cast<qreal>(shown.size());
    // The pitch shrinks when the lines don't fit: in a height of 57 two lines get at most 28.5
    // each.
    const qreal pitch = std::min(metrics.lineSpacing(), height() / count);
    const qreal top = (height() - pitch * count) / 2;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const qreal slot = top + static_cast<qreal>(i) * pitch;
        // Ink from -14 to 2 in a 25-pixel slot at 0 gives 4.5 + 14 = 18.5, rounded to the whole
        // pixel 19.
        const qreal baseline = std::round(slot + (pitch - (inkBottom - inkTop)) / 2 - inkTop);
        painter.drawText(QPointF(0, baseline), shown.at(i));
    }
}

}  // namespace ui
