#pragma once

#include <QFontInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <memory>

#include "tests/support/recorded_window.h"
#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/qt_compat.h"

/// The field warning, as the window must word it.
inline const QString wrongEntry = QStringLiteral("您输入错了,OK?");
/// The compute's guards and error reports, as the window must word them.
inline const QString differentialPressureGuard = QStringLiteral("请输入差压值!");
inline const QString massFlowGuard = QStringLiteral("请输入流量值!");
inline const QString notANumber =
    QStringLiteral("错误码1  原因:输入的不是数值\r\n请输入正确数值!!");
inline const QString overflow = QStringLiteral("错误码2  原因:数值溢出\r\n请输入正确数值!!");
inline const QString divisionByZero = QStringLiteral("错误码3  原因:除数为零\r\n请输入正确数值!!");
inline const QString invalidOperation =
    QStringLiteral("错误码4  原因:无效运算\r\n请输入正确数值!!");

/// Base of the window's test classes: a fresh window per test function, Qt's Chinese texts
/// loaded once, and a failure for every message box a test did not take.
class WindowTestCase : public QObject {
    Q_OBJECT
  public:
    // QTEST_MAIN calls it before it makes the application, where main() prepares it.
    static void initMain() { ui::qt::prepareHighDpi(); }

  protected:
    std::unique_ptr<WindowFixture> f;
    QTranslator translator;
    bool translated = false;

  private slots:
    void initTestCase() {
        // A run under another locale names its decimal point; it would test nothing new if the
        // locale were missing and the C library had stayed in "C".
        const QString point = qEnvironmentVariable("STEAMCALC_EXPECT_DECIMAL_POINT");
        if (!point.isEmpty()) {
            const QString c = QString::fromLocal8Bit(std::localeconv()->decimal_point);
            const QString qt = QLocale().decimalPoint();
            const QString why = QStringLiteral(
                                    "LC_ALL=%1 did not take effect: decimal point '%2' "
                                    "in the C library, '%3' in Qt; is the locale "
                                    "generated (locale -a)?")
                                    .arg(qEnvironmentVariable("LC_ALL"), c, qt);
            QVERIFY2(c == point && qt == point, qPrintable(why));
        }
        ui::prepareApplication(*qApp, translator);
        translated = !translator.isEmpty();
        // A run under a private font set names the two families it offers (宋体's stand-in,
        // then the others'); it would test nothing new if the window's faces came from
        // elsewhere.
        const QStringList fonts =
            qEnvironmentVariable("STEAMCALC_EXPECT_FONTS").split(u',', Qt::SkipEmptyParts);
        if (!fonts.isEmpty()) {
            const QStringList used = {QFontInfo(ui::windowFont()).family(),
                                      QFontInfo(ui::labelFont()).family()};
            QVERIFY2(used == fonts, qPrintable(QStringLiteral("the window uses %1, not %2")
                                                   .arg(used.join(u','), fonts.join(u','))));
        }
    }
    void init() {
        f = std::make_unique<WindowFixture>();
        if (translated)
            f->messages.expectedButton = QStringLiteral("确定");
    }
    void cleanup() {
        const QStringList unexpected = f->messages.take();
        const QStringList faults = f->messages.faults();
        f.reset();
        QVERIFY2(unexpected.isEmpty(),
                 qPrintable(QStringLiteral("unexpected message box: ") + unexpected.join(" | ")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(" | ")));
    }
};
