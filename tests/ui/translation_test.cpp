// Finding Qt's Chinese catalogue wherever a deployment puts it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "ui/application.h"
#include "ui/qt_compat.h"

// Copies Qt's real Chinese catalogue to the places and names under test, lets
// ui::installChineseTranslation load one into a translator, and checks the result. The first test
// works in a temporary folder and looks at the return value and a translated text. The second has
// to use the folder of the test program itself, because ui::translationFolders() takes no folder
// from the caller, and compares the path of the loaded file. Both need the catalogue to be present
// in Qt's own folder.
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
        // The copy holds Chinese texts whatever its name, so this row shows that the search goes
        // by file name: were the file taken, "OK" would come out translated.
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
        // For "." the folder exists already, and mkpath() counts that as success.
        QVERIFY(QDir(program.path()).mkpath(subfolder));
        QVERIFY(QFile::copy(catalogue, program.filePath(subfolder + "/" + fileName)));

        QTranslator translator;
        const QStringList folders = {program.path(), program.filePath("translations")};
        QCOMPARE(ui::installChineseTranslation(translator, folders), found);
        // translate() gives back the source text when no installed translator knows it, so "OK"
        // stands for nothing loaded.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"),
                 found ? QStringLiteral("确定") : QStringLiteral("OK"));
        QCoreApplication::removeTranslator(&translator);
    }

    // Copies of the catalogue beside this test program and in translations/ beside it, where
    // the program's own search looks first: the first folder that holds one gives it, and
    // without copies Qt's own folder does.
    void programFolderComesBeforeQtsOwn_data() {
        // The catalogue in Qt's folder stays in place in every row, so each copy also has to win
        // against it.
        QTest::addColumn<QStringList>("copies");  // relative to the program's folder
        QTest::addColumn<QString>("loaded");      // relative to it, or Qt's own
        QTest::newRow("beside the program and in translations/")
            << QStringList{"qtbase_zh_CN.qm", "translations/qtbase_zh_CN.qm"} << "qtbase_zh_CN.qm";
        QTest::newRow("in translations/ and in Qt's folder")
            << QStringList{"translations/qtbase_zh_CN.qm"} << "translations/qtbase_zh_CN.qm";
        QTest::newRow("the deployment tool's name in translations/, the base name beside")
            << QStringList{"qtbase_zh_CN.qm", "translations/qt_zh_CN.qm"} << "qtbase_zh_CN.qm";
        // Within one folder the qtbase name goes before the qt name, whatever the order of
        // copying.
        QTest::newRow("both names beside the program")
            << QStringList{"qt_zh_CN.qm", "qtbase_zh_CN.qm"} << "qtbase_zh_CN.qm";
        QTest::newRow("in Qt's folder only") << QStringList{} << "";
    }
    void programFolderComesBeforeQtsOwn() {
        QFETCH(QStringList, copies);
        QFETCH(QString, loaded);
        const QString catalogue = ui::qt::translationsPath() + QStringLiteral("/qtbase_zh_CN.qm");
        QVERIFY2(QFile::exists(catalogue), "Qt's Chinese catalogue (qt6-translations-l10n)");
        const QDir program(QCoreApplication::applicationDirPath());
        const QStringList all = {"qtbase_zh_CN.qm", "qt_zh_CN.qm", "translations/qtbase_zh_CN.qm",
                                 "translations/qt_zh_CN.qm"};
        // Checked before the clean-up below is set up, so a file that was already there fails the
        // test and is not deleted by it.
        for (const QString& name : all)
            QVERIFY2(!program.exists(name), qPrintable(program.filePath(name) + " is in the way"));
        // Runs on early returns from failed checks too, so the next row finds the folder empty of
        // copies. Being declared before the translator, it runs after the translator is destroyed;
        // Windows may refuse to delete a file that is still in use.
        const auto removeCopies = qScopeGuard([&] {
            for (const QString& name : all)
                QFile::remove(program.filePath(name));
            // rmdir() removes an empty folder only, so a translations folder with other files in
            // it stays.
            program.rmdir(QStringLiteral("translations"));
        });
        QVERIFY(program.mkpath(QStringLiteral("translations")));
        for (const QString& name : copies)
            QVERIFY(QFile::copy(catalogue, program.filePath(name)));

        QTranslator translator;
        QVERIFY(ui::installChineseTranslation(translator, ui::translationFolders()));
        QCoreApplication::removeTranslator(&translator);
        // An empty `loaded` stands for Qt's own catalogue.
        const QString expected =
            loaded.isEmpty() ? QFileInfo(catalogue).canonicalFilePath() : program.filePath(loaded);
        // Canonical paths on both sides, so symbolic links or a differently written path to the
        // same file do not count as a difference.
        QCOMPARE(QFileInfo(translator.filePath()).canonicalFilePath(),
                 QFileInfo(expected).canonicalFilePath());
    }
};

// A QCoreApplication is enough for translators and the program's folder, so no display is needed.
QTEST_GUILESS_MAIN(Translation)
#include "translation_test.moc"
