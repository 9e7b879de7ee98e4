#include <QApplication>
#include <QTranslator>

#include "ui/application.h"
#include "ui/form1.h"
#include "ui/qt_compat.h"

int main(int argc, char* argv[]) {
    // No command line: the toolkit gets the program's name alone, so that options such as
    // -reverse, -style or -stylesheet change nothing. Its QT_* environment variables still act.
    char fallbackName[] = "steamcalc";
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    ui::qt::prepareHighDpi();
    QApplication app(toolkitArgc, toolkitArgv);
    QTranslator translator;
    ui::prepareApplication(app, translator);
    ui::Form1 window;
    window.show();
    return QApplication::exec();
}
