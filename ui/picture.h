#pragma once

#include <QPixmap>
#include <QString>

namespace ui {

/// A picture of the program's resources, at 1× and drawn at twice the size for screens of
/// twice the density ("name@2x.png", Qt's convention). The 2× picture is read the first time
/// a device pixel ratio above 1 asks for it.
class Picture {
  public:
    /// `path`: the 1× picture, such as ":/pictures/banner.png".
    explicit Picture(const QString& path);
    /// The picture to draw at a device pixel ratio: above 1 the 2× one, its ratio set to 2,
    /// so that it is drawn at the same size in device-independent pixels.
    const QPixmap& at(qreal devicePixelRatio) const;

  private:
    QString path_;
    QPixmap normal_;
    mutable QPixmap doubled_;
};

/// The "@2x" name of a resource picture: ":/pictures/banner.png" → ":/pictures/banner@2x.png".
QString doubledPath(const QString& path);

}  // namespace ui
