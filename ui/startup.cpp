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

QString doubledPath(const QString& path) {
    QString doubled = path;
    return doubled.insert(doubled.lastIndexOf(u'.'), QStringLiteral("@2x"));
}

Picture::Picture(const QString& path) : path_(path), normal_(loadPicture(path)) {}

const QPixmap& Picture::at(qreal devicePixelRatio) const {
    if (devicePixelRatio <= 1)
        return normal_;
    if (doubled_.isNull()) {
        doubled_ = loadPicture(doubledPath(path_));
        doubled_.setDevicePixelRatio(2);
    }
    return doubled_;
}

QIcon programIcon() {
    QIcon icon;
    for (const QString& path :
         {QStringLiteral(":/pictures/icon-16.png"), QStringLiteral(":/pictures/icon-32.png")}) {
        icon.addPixmap(loadPicture(path));
        // The icon picks among the pixmaps of the ratio it is asked for.
        if (qApp->devicePixelRatio() > 1) {
            QPixmap doubled = loadPicture(doubledPath(path));
            doubled.setDevicePixelRatio(2);
            icon.addPixmap(doubled);
        }
    }
    return icon;
}

void prepareApplication(QApplication& app, QTranslator& translator) {
    installFontSubstitutes();
    installChineseTranslation(translator, translationFolders());
    app.setWindowIcon(programIcon());
}

}  // namespace ui
