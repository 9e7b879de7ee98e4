#include "ui/widgets.h"

#include <qdrawutil.h>
#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <cmath>

namespace ui {

void FieldEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focusEntered();
}

void CaptionFrame::setTitle(const QString& title) {
    title_ = title;
    setAccessibleName(title);
    update();
}

void CaptionFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int band = metrics.height();
    qDrawShadeRect(&painter, rect().adjusted(0, band / 2, 0, 0), palette(), true, 1, 0);
    const QRect caption(7, 0, metrics.horizontalAdvance(title()) + 4, band);
    painter.fillRect(caption, palette().window());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}

void StaticLabel::paintEvent(QPaintEvent* event) {
    if (wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRectF ink = QFontMetricsF(font()).tightBoundingRect(text());
    const qreal baseline = std::round((height() - ink.height()) / 2 - ink.top());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QPointF(0, baseline), text());
}

PictureButton::PictureButton(const QPixmap& picture, QWidget* parent)
    : QPushButton(parent), picture_(picture) {}

void PictureButton::changeEvent(QEvent* event) {
    // The disabled look depends on the style and palette; make it again when they change.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        disabledPicture_ = QPixmap();
    QPushButton::changeEvent(event);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const QRect face = rect().adjusted(border, border, -border, -border);
    if (!isEnabled() && disabledPicture_.isNull())
        disabledPicture_ = style()->generatedIconPixmap(QIcon::Disabled, picture_, &option);
    const QPixmap& shown = isEnabled() ? picture_ : disabledPicture_;
    const QSize size = shown.deviceIndependentSize().toSize();
    QPoint place((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (isDown())
        place += QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                        style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    painter.save();
    painter.setClipRect(face);
    painter.drawPixmap(place, shown);
    painter.restore();

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = face.adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

PictureBox::PictureBox(const QPixmap& picture, QWidget* parent)
    : QFrame(parent), picture_(picture) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawPixmap(contentsRect().topLeft(), picture_);
}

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
    painter.drawRect(r.left(), r.top() + w, w, r.height() - 2 * w);
    painter.drawRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w);
}

QItemSelectionModel::SelectionFlags CategoryList::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
    const auto command = QListWidget::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

}  // namespace ui
