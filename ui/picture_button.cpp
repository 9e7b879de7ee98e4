#include "ui/picture_button.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "ui/qt_compat.h"

namespace ui {

PictureButton::PictureButton(const Picture& picture, QWidget* parent)
    : QPushButton(parent), picture_(picture) {}

void PictureButton::changeEvent(QEvent* event) {
    // The disabled look depends on the style and palette; make it again when they change.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        disabledPicture_ = QPixmap();
    QPushButton::changeEvent(event);
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
    // The toolkit lets Enter press only a dialog's buttons; Space it handles itself. The
    // keypad's Enter comes as Key_Enter with the keypad modifier. A held key presses it once.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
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
    const QPixmap& picture = picture_.at(devicePixelRatioF());
    if (!isEnabled() && (disabledPicture_.isNull() || disabledFrom_ != picture.cacheKey())) {
        disabledPicture_ = style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
        disabledPicture_.setDevicePixelRatio(picture.devicePixelRatio());
        disabledFrom_ = picture.cacheKey();
    }
    const QPixmap& shown = isEnabled() ? picture : disabledPicture_;
    const QSize size = qt::deviceIndependentSize(shown).toSize();
    QPoint place((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (isDown())
        place += QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                        style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    painter.save();
    painter.setClipRect(face);
    // Between 1 and 2 the 2× picture is drawn smaller, not picked pixel by pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(place, shown);
    painter.restore();

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = face.adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace ui
