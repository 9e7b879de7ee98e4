#pragma once

#include <QIcon>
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

/// The program's icon at 16 and 32 pixels; where a screen's device pixel ratio is above 1 also
/// both drawn at twice the size.
QIcon programIcon();

/// Everything the application needs before the window is made: font stand-ins, the Chinese
/// texts of the toolkit and the icon.
void prepareApplication(QApplication& app, QTranslator& translator);

}  // namespace ui
