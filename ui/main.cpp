#include <QApplication>
#include <QTranslator>

#include "ui/application.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTranslator translator;
    ui::prepareApplication(app, translator);
    ui::Form1 window;
    window.show();
    return QApplication::exec();
}
