#pragma once

// The few calls that differ between Qt 5.15 (the Windows build: the last Qt that starts on
// Windows 7 SP1 and 8.1) and Qt 6.4 (Linux). Every other line of ui/ is the same for both; the
// tests' own differences are in tests/support/qt_test_compat.h.

#include <QtGlobal>

#include <QCoreApplication>
#include <QDropEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace ui::qt {

/// Qt's own folder of catalogues.
inline QString translationsPath() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

/// The font families the system has.
inline QStringList fontFamilies() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QFontDatabase::families();
#else
    return QFontDatabase().families();
#endif
}

/// Where a mouse event happened, in the widget's coordinates, with fractions.
inline QPointF position(const QMouseEvent& event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event.position();
#else
    return event.localPos();
#endif
}

/// Where a drop happened, in the widget's coordinates.
inline QPointF position(const QDropEvent& event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event.position();
#else
    return event.posF();
#endif
}

/// The same drop, carrying `data` (Qt 5 names a drop's place, buttons and keys otherwise).
inline QDropEvent dropWith(const QDropEvent& drop, const QMimeData* data) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QDropEvent(drop.position(), drop.possibleActions(), data, drop.buttons(),
                      drop.modifiers(), drop.type());
#else
    return QDropEvent(drop.posF(), drop.possibleActions(), data, drop.mouseButtons(),
                      drop.keyboardModifiers(), drop.type());
#endif
}

/// A widget point on the screen, with fractions (Qt 5 maps whole points only).
inline QPointF mapToGlobal(const QWidget& widget, QPointF at) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return widget.mapToGlobal(at);
#else
    return at - QPointF(at.toPoint()) + QPointF(widget.mapToGlobal(at.toPoint()));
#endif
}

/// A pixmap's size in the window's units, whatever its device pixel ratio.
inline QSizeF deviceIndependentSize(const QPixmap& pixmap) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return pixmap.deviceIndependentSize();
#else
    return QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
#endif
}

/// Before the application object exists: scale the window by the screen's ratio, 1.5 as 1.5.
/// Qt 6 does both by default; Qt 5 draws at 96 dpi without the attribute and rounds 1.5 to 2.
inline void prepareHighDpi() {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // The window icon's pixmaps at the screen's ratio, as Qt 6 always gives them.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
}

}  // namespace ui::qt
