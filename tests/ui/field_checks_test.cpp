// The check after every change of a field's text, and the selection on entering a field.

#include <QClipboard>

#include "window_fixture.h"

namespace {
const QString wrongEntry = QStringLiteral("您输入错了,OK?");
}

class FieldChecks : public WindowTestCase {
    Q_OBJECT
  private slots:
    void emptyingWarnsOnceAndKeepsFocus_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("bore") << 0;
        QTest::newRow("atmospheric pressure") << 10;
        QTest::newRow("density, a result") << 3;
        QTest::newRow("ΔP, the mode's input") << 7;
    }
    void emptyingWarnsOnceAndKeepsFocus() {
        QFETCH(int, index);
        f->empty(index);
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
        QCOMPARE(f->field(index)->text(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), f->field(index));
    }

    // The warned field gets the focus back with the caret where it was, so typing goes on.
    void letterAfterDigitsWarnsAndTypingGoesOn() {
        f->typeInto(1, "12");
        QTest::keyClick(f->field(1), Qt::Key_A);
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
        QCOMPARE(f->field(1)->text(), QStringLiteral("12a"));
        QTRY_COMPARE(QApplication::focusWidget(), f->field(1));
        QVERIFY(!f->field(1)->hasSelectedText());
        QCOMPARE(f->field(1)->cursorPosition(), 3);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
        QCOMPARE(f->field(1)->text(), QStringLiteral("12ab"));
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
    }

    void typingNumbersNeverWarns_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::newRow("-0.05") << 0 << "-0.05";
        QTest::newRow("+.5") << 1 << "+.5";
        QTest::newRow("1.5e-3") << 2 << "1.5e-3";
        QTest::newRow("2.5E+2") << 10 << "2.5E+2";
        QTest::newRow("12.5 into density, a result") << 3 << "12.5";
        QTest::newRow("-73.9613 into velocity, a result") << 4 << "-73.9613";
    }
    void typingNumbersNeverWarns() {
        QFETCH(int, index);
        QFETCH(QString, typed);
        f->typeInto(index, typed);
        QCOMPARE(f->field(index)->text(), typed);
    }

    void tabSelectsAllAndADigitReplacesIt_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("index");
        QTest::newRow("Command1 to bore") << "Command1" << 0;
        QTest::newRow("List1 to atmospheric pressure") << "List1" << 10;
        QTest::newRow("gauge pressure to density") << "Text2_2" << 3;
    }
    void tabSelectsAllAndADigitReplacesIt() {
        QFETCH(QString, from);
        QFETCH(int, index);
        f->window.setFieldText(index, "123.25");
        f->child(from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->child(from), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->field(index));
        QCOMPARE(f->field(index)->selectedText(), QStringLiteral("123.25"));
        QTest::keyClick(f->field(index), Qt::Key_7);
        QCOMPARE(f->field(index)->text(), QStringLiteral("7"));
    }

    void enteringAnEmptyFieldSelectsNothing() {
        f->window.setFieldText(3, "");
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
        QTRY_COMPARE(QApplication::focusWidget(), f->field(3));
        f->child("Text2_2")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->child("Text2_2"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->field(3));
        QVERIFY(!f->field(3)->hasSelectedText());
        QCOMPARE(f->field(3)->cursorPosition(), 0);
    }

    // The program's writes are checked like typing, before the write returns; the texts the
    // calculation writes are numbers, so they never warn.
    void programWritesAreChecked_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warns");
        QTest::newRow("0") << "0" << false;
        QTest::newRow("0.101325") << "0.101325" << false;
        QTest::newRow("negative result") << "-29.3922" << false;
        QTest::newRow("result of 1e20") << "100000000000000000000.0000" << false;
        QTest::newRow("letters") << "abc" << true;
        QTest::newRow("empty") << "" << true;
    }
    void programWritesAreChecked() {
        QFETCH(QString, text);
        QFETCH(bool, warns);
        for (int index = 0; index < 11; ++index) {
            f->window.setFieldText(index, "1");
            f->window.setFieldText(index, text.toStdString());
            QCOMPARE(f->messages.count(), warns ? 1 : 0);
            QCOMPARE(f->messages.take(), warns ? QStringList{wrongEntry} : QStringList());
            QCOMPARE(f->field(index)->text(), text);
        }
    }

    void pasteIsChecked() {
        QApplication::clipboard()->setText(QStringLiteral("1,5"));
        f->field(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->field(0), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->field(0)->text(), QStringLiteral("1,5"));
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
    }

    void clickingAFieldPlacesTheCaret() {
        f->window.setFieldText(2, "1234");
        QTest::mouseClick(f->field(2), Qt::LeftButton, {}, QPoint(f->field(2)->width() - 5, 16));
        QCOMPARE(QApplication::focusWidget(), f->field(2));
        QVERIFY(!f->field(2)->hasSelectedText());
        QCOMPARE(f->field(2)->cursorPosition(), 4);
    }
};

QTEST_MAIN(FieldChecks)
#include "field_checks_test.moc"
