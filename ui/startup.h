#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QApplication;
class QTranslator;

namespace ui {

/// Loads Qt's own Chinese texts (the message box button, the fields' context menus) into
/// `translator` and installs it. False when the translation is not there: the program then
/// works with the toolkit's English texts.
bool installChineseTranslation(QTranslator& translator);

/// A picture of the program's resources (PNG), decoded by Qt's own PNG reader without
/// loading the image format plugins, which costs start-up time.
QPixmap loadPicture(const QString& path);

/// The program's icon at 16 and 32 pixels.
QIcon programIcon();

/// Everything the application needs before the window is made: font stand-ins, the Chinese
/// texts of the toolkit and the icon.
void prepareApplication(QApplication& app, QTranslator& translator);

}  // namespace ui
