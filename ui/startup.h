#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QApplication;
class QTranslator;

namespace ui {

/// Where Qt's Chinese catalogue may be, first found first: beside the program and in
/// translations/ beside it (a Windows deployment), then Qt's own folder (Linux).
QStringList translationFolders();

/// Loads Qt's own Chinese texts (the message box button, the fields' context menus) from the
/// first of `folders` that holds them, as qtbase_zh_CN or qt_zh_CN, into `translator` and
/// installs it. False when no folder has them: the program then works with the toolkit's
/// English texts.
bool installChineseTranslation(QTranslator& translator, const QStringList& folders);

/// A picture of the program's resources (PNG). The program's own pictures (8-bit RGB or RGBA)
/// are decoded here: Qt's image reader looks through the image format plugins first, even for
/// a PNG, which costs start-up time; any other PNG goes to Qt's reader.
QPixmap loadPicture(const QString& path);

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

/// The program's icon at 16 and 32 pixels; where a screen's device pixel ratio is above 1 also
/// both drawn at twice the size.
QIcon programIcon();

/// Everything the application needs before the window is made: font stand-ins, the Chinese
/// texts of the toolkit and the icon.
void prepareApplication(QApplication& app, QTranslator& translator);

}  // namespace ui
