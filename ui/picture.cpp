/*
 * Picks a pixmap by pixel ratio, loading the doubled one on first need.
 */
#include "ui/picture.h"

namespace ui {

QString doubledPath(const QString& path) {
    QString doubled = path;
    return doubled.insert(doubled.lastIndexOf(u'.'), QStringLiteral("@2x"));
}

Picture::Picture(const QString& path) : path_(path), normal_(path) {}

const QPixmap& Picture::at(qreal devicePixelRatio) const {
    if (devicePixelRatio <= 1)
        return normal_;
    // A failed load leaves this null, so the next call tries again.
    if (doubled_.isNull()) {
        doubled_.load(doubledPath(path_));
        doubled_.setDevicePixelRatio(2);
    }
    return doubled_;
}

}  // namespace ui
