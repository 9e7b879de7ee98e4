#include "startup.h"

#include <QApplication>
#include <QDir>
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

QIcon programIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/pictures/icon-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/pictures/icon-32.png"), QSize(32, 32));
    return icon;
}

void prepareApplication(QApplication& app, QTranslator& translator) {
    installFontSubstitutes();
    installChineseTranslation(translator);
    app.setWindowIcon(programIcon());
}

}  // namespace ui
