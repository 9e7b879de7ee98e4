#include "startup.h"

#include <QApplication>
#include <QImageReader>
#include <QLibraryInfo>
#include <QTranslator>

#include "fonts.h"

namespace ui {

bool installChineseTranslation(QTranslator& translator) {
    // Qt's own folder on Linux; beside the program where a Windows deployment puts it.
    const QStringList folders = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    for (const QString& folder : folders) {
        if (translator.load(QStringLiteral("qtbase_zh_CN"), folder))
            return QCoreApplication::installTranslator(&translator);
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
    installChineseTranslation(translator);
    app.setWindowIcon(programIcon());
}

}  // namespace ui
