#include "ui/startup.h"

#include <QApplication>
#include <QImageReader>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/fonts.h"

namespace ui {

QStringList translationFolders() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, programFolder + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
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

QPixmap loadPicture(const QString& path) {
    QImageReader reader(path, "png");
    // Without auto-detection the reader asks no plugin whether it knows the format.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon programIcon() {
    QIcon icon;
    icon.addPixmap(loadPicture(QStringLiteral(":/pictures/icon-16.png")));
    icon.addPixmap(loadPicture(QStringLiteral(":/pictures/icon-32.png")));
    return icon;
}

void prepareApplication(QApplication& app, QTranslator& translator) {
    installFontSubstitutes();
    installChineseTranslation(translator, translationFolders());
    app.setWindowIcon(programIcon());
}

}  // namespace ui
