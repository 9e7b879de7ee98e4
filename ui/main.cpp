#include <QApplication>
#include <QTranslator>

#include "form1.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTranslator translator;
    ui::prepareApplication(app, translator);
    ui::Form1 window;
    window.show();
    return QApplication::exec();
}
