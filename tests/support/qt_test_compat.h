#pragma once

// The calls that differ between Qt 5.15 and Qt 6.4 in the tests only; the program's own are in
// ui/qt_compat.h.

#include <QtGlobal>

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace support::qt {

/// An icon's pixmap as `window`'s screen asks for it.
inline QPixmap iconPixmap(const QIcon& icon, const QWidget& window, QSize size) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return icon.pixmap(size, window.devicePixelRatioF());
#else
    return icon.pixmap(window.windowHandle(), size);
#endif
}

/// The name a style is made by, such as "fusion" or "windowsvista".
inline QString styleName(const QStyle& style) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return style.name();
#else
    return style.objectName();
#endif
}

}  // namespace support::qt
