// Finding Qt's Chinese catalogue wherever a deployment puts it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "ui/application.h"
#include "ui/qt_version.h"

class Translation : public QObject {
    Q_OBJECT
  private slots:
    void foundUnderEitherName_data() {
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("found");
        QTest::newRow("by hand, beside the program") << "."
                                                     << "qtbase_zh_CN.qm" << true;
        QTest::newRow("deployment tool, translations/") << "translations"
                                                        << "qt_zh_CN.qm" << true;
        QTest::newRow("deployment tool, beside the program") << "."
                                                             << "qt_zh_CN.qm" << true;
        QTest::newRow("another language only") << "translations"
                                               << "qtbase_de.qm" << false;
    }
    void foundUnderEitherName() {
        QFETCH(QString, subfolder);
        QFETCH(QString, fileName);
        QFETCH(bool, found);
        const QString catalogue = ui::qt::translationsPath() + QStringLiteral("/qtbase_zh_CN.qm");
        QVERIFY2(QFile::exists(catalogue), "Qt's Chinese catalogue (qt6-translations-l10n)");
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkpath(subfolder));
        QVERIFY(QFile::copy(catalogue, program.filePath(subfolder + "/" + fileName)));

        QTranslator translator;
        const QStringList folders = {program.path(), program.filePath("translations")};
        QCOMPARE(ui::installChineseTranslation(translator, folders), found);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"),
                 found ? QStringLiteral("确定") : QStringLiteral("OK"));
        QCoreApplication::removeTranslator(&translator);
    }

    void programFolderComesBeforeQtsOwn() {
        const QStringList folders = ui::translationFolders();
        const QString program = QCoreApplication::applicationDirPath();
        QCOMPARE(folders.value(0), program);
        QCOMPARE(folders.value(1), program + QStringLiteral("/translations"));
        QCOMPARE(folders.value(2), ui::qt::translationsPath());
    }
};

QTEST_GUILESS_MAIN(Translation)
#include "translation_test.moc"
