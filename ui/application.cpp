#include "ui/application.h"

#include <QApplication>
#include <QTranslator>

#include "ui/fonts.h"
#include "ui/picture.h"
#include "ui/qt_compat.h"

namespace ui {

QStringList translationFolders() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, programFolder + QStringLiteral("/translations"), qt::translationsPath()};
}

bool installChineseTranslation(QTranslator& translator, const QStringList& folders) {
    // A deployment by hand ships Qt's base catalogue; Qt's deployment tool writes the
    // combined one as qt_zh_CN, which loads the base catalogue beside it.
    const QStringList names = {QStringLiteral("qtbase_zh_CN"), QStringLiteral("qt_zh_CN")};
    for (const QString& folder : folders) {
        for (const QString& name : names) {
            if (translator.load(name, folder))
                return QCoreApplication::installTranslator(&translator);
        }
    }
    return false;
}

QIcon programIcon() {
    QIcon icon;
    for (const QString& path :
         {QStringLiteral(":/pictures/icon-16.png"), QStringLiteral(":/pictures/icon-32.png")}) {
        const Picture picture(path);
        icon.addPixmap(picture.at(1));
        // The icon picks among the pixmaps of the ratio it is asked for.
        if (qApp->devicePixelRatio() > 1)
            icon.addPixmap(picture.at(qApp->devicePixelRatio()));
    }
    return icon;
}

void prepareApplication(QApplication& app, QTranslator& translator) {
    installFontSubstitutes();
    installChineseTranslation(translator, translationFolders());
    app.setWindowIcon(programIcon());
}

}  // namespace ui
