// The check after every change of a field's text, and the selection on entering a field.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtGlobal>
#include <fstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

#include "tests/support/recording_port.h"
#include "ui/widgets.h"
#include "window_fixture.h"

namespace {
const QString wrongEntry = ui::wrongEntryMessage();

/// The process's resident memory now, in bytes, what the allocator holds free given back first:
/// memory kept is what the program still holds. -1 where /proc/self/statm is not.
qint64 residentBytes() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
#ifdef Q_OS_LINUX
    std::ifstream statm("/proc/self/statm");
    qint64 size = 0;
    qint64 resident = -1;
    statm >> size >> resident;
    return resident < 0 ? -1 : resident * sysconf(_SC_PAGESIZE);
#else
    return -1;
#endif
}

enum class PasteBy { ControlV, ShiftInsert, Menu };
}  // namespace
Q_DECLARE_METATYPE(PasteBy)

class FieldChecks : public WindowTestCase {
    Q_OBJECT
  private slots:
    // The one place the window tests spell the warning out.
    void warningText() { QCOMPARE(wrongEntry, QStringLiteral("您输入错了,OK?")); }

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
        for (int index = 0; index < calc::field::count; ++index) {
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

    // The click that brings the focus into a field keeps its text selected, so typing
    // replaces the "0" wherever the click was: no 2500 or 0250 for 250.
    void clickThenTypeReplaces_data() {
        QTest::addColumn<int>("x");
        QTest::newRow("left of the 0") << 3;
        QTest::newRow("right of the 0") << 100;
    }
    void clickThenTypeReplaces() {
        QFETCH(int, x);
        QLineEdit* field = f->field(calc::field::temperature);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, field->height() / 2));
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), QStringLiteral("0"));
        QTest::keyClicks(field, QStringLiteral("250"));
        QCOMPARE(field->text(), QStringLiteral("250"));
    }

    // A further click in the field that has the focus places the caret.
    void clickingAFieldPlacesTheCaret() {
        f->window.setFieldText(2, "1234");
        f->field(2)->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(f->field(2), Qt::LeftButton, {}, QPoint(f->field(2)->width() - 5, 16));
        QCOMPARE(QApplication::focusWidget(), f->field(2));
        QVERIFY(!f->field(2)->hasSelectedText());
        QCOMPARE(f->field(2)->cursorPosition(), 4);
    }

    // The focus coming back when the window or a context menu is re-activated is no entry:
    // the field held the window's focus all along, so its caret stays and nothing is selected.
    void reactivationSelectsNothing_data() {
        QTest::addColumn<bool>("contextMenu");
        QTest::newRow("another window, then this one again") << false;
        QTest::newRow("the field's context menu, closed") << true;
    }
    void reactivationSelectsNothing() {
        QFETCH(bool, contextMenu);
        QLineEdit* field = f->field(calc::field::temperature);
        f->window.setFieldText(calc::field::temperature, "1234");
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_Right);
        QTest::keyClick(field, Qt::Key_Right);
        QVERIFY(!field->hasSelectedText());

        if (contextMenu) {
            const QPoint at = field->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
            QApplication::sendEvent(field, &event);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(QApplication::focusWidget(), field);
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else {
            QWidget other;
            other.resize(200, 100);
            other.show();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QVERIFY(!f->window.isActiveWindow());
            f->window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f->window));
        }
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QVERIFY(field->hasFocus());
        QVERIFY(!field->hasSelectedText());
        QCOMPARE(field->cursorPosition(), 2);
    }

    // A copied spreadsheet cell ends in a line break: the field takes the text up to the first
    // one, as a single-line edit box does, and checks it once.
    void pasteKeepsTheFirstLine_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<PasteBy>("by");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warns");
        QTest::newRow("5 LF") << "5\n" << PasteBy::ControlV << "5" << false;
        QTest::newRow("5 CR LF") << "5\r\n" << PasteBy::ControlV << "5" << false;
        QTest::newRow("5 CR") << "5\r" << PasteBy::ControlV << "5" << false;
        QTest::newRow("a column of two cells") << "12.5\r\n7\r\n"
                                               << PasteBy::ControlV << "12.5" << false;
        QTest::newRow("a second line of text")
            << "250\nabc 过热" << PasteBy::ControlV << "250" << false;
        QTest::newRow("not a number, then a number")
            << "abc\r\n5" << PasteBy::ControlV << "abc" << true;
        QTest::newRow("a line break first") << "\n5" << PasteBy::ControlV << "" << true;
        QTest::newRow("Shift+Insert") << "5\r\n" << PasteBy::ShiftInsert << "5" << false;
        QTest::newRow("the context menu") << "7.25\r\n8" << PasteBy::Menu << "7.25" << false;
        const QString megabyte(qsizetype(1) << 20, u'9');
        QTest::newRow("a megabyte, then a line")
            << megabyte + "\r\n5" << PasteBy::ControlV << megabyte << true;
    }
    void pasteKeepsTheFirstLine() {
        QFETCH(QString, clipboard);
        QFETCH(PasteBy, by);
        QFETCH(QString, expected);
        QFETCH(bool, warns);
        QLineEdit* field = f->field(calc::field::temperature);
        f->window.setFieldText(calc::field::temperature, "250");
        QApplication::clipboard()->setText(clipboard);
        field->setFocus(Qt::TabFocusReason);
        QCOMPARE(field->selectedText(), QStringLiteral("250"));
        QSignalSpy changes(field, &QLineEdit::textChanged);
        switch (by) {
            case PasteBy::ControlV:
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                break;
            case PasteBy::ShiftInsert:
                QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case PasteBy::Menu: {
                const QPoint at = field->rect().center();
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
                QApplication::sendEvent(field, &event);
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                // The toolkit's own translation names the entry.
                QAction* paste = nullptr;
                for (QAction* item : menu->actions()) {
                    if (item->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
                        paste = item;
                }
                QVERIFY(paste);
                menu->close();
                paste->trigger();
                break;
            }
        }
        QVERIFY(field->text() == expected);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(f->messages.take(), warns ? QStringList{wrongEntry} : QStringList());
        QCOMPARE(field->cursorPosition(), expected.size());
        QTRY_COMPARE(QApplication::focusWidget(), field);
    }

    // Ctrl+Z takes back what a person typed or pasted by hand; an edit of more than the
    // fields' undo limit keeps no undo, so a pasted megabyte holds no history.
    void undo_data() {
        QTest::addColumn<QString>("typed");   // typed over the selected "250"
        QTest::addColumn<QString>("pasted");  // then pasted at the caret
        QTest::addColumn<QString>("undone");  // the text after Ctrl+Z
        QTest::newRow("typing over the selection") << "300"
                                                   << ""
                                                   << "250";
        QTest::newRow("a short paste") << ""
                                       << "12.5"
                                       << "250";
        QTest::newRow("typing, then a short paste") << "3"
                                                    << "00"
                                                    << "3";
        // A number, so that nothing warns.
        const QString large = u'.' + QString(ui::FieldEdit::undoLimit, u'0') + u'5';
        QTest::newRow("a paste beyond the undo limit") << "" << large << large;
        QTest::newRow("typing, then a paste beyond the limit") << "3" << large << "3" + large;
    }
    void undo() {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, undone);
        QLineEdit* field = f->field(calc::field::temperature);
        f->window.setFieldText(calc::field::temperature, "250");
        f->typeInto(calc::field::temperature, typed);
        if (!pasted.isEmpty()) {
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(field->text() == undone);
        QCOMPARE(f->messages.take(), QStringList());
    }

    // Thirty pastes of a megabyte over the field's text keep no more memory than one: no undo
    // history of them piles up, nor of a megabyte removed by a key.
    void largeEditsKeepNoHistory_data() {
        QTest::addColumn<QChar>("digit");
        QTest::addColumn<int>("key");  // pressed after each paste, over the selected megabyte
        QTest::newRow("pastes of nines") << QChar(u'9') << 0;
        // Zeros make a number: no warning, and the same edits.
        QTest::newRow("pastes of zeros, each typed over") << QChar(u'0') << int(Qt::Key_5);
        QTest::newRow("pastes of zeros, each removed by Backspace")
            << QChar(u'0') << int(Qt::Key_Backspace);
        QTest::newRow("pastes of zeros, each cut") << QChar(u'0') << int(Qt::Key_X);
    }
    void largeEditsKeepNoHistory() {
        QFETCH(QChar, digit);
        QFETCH(int, key);
        QLineEdit* bore = f->field(calc::field::bore);
        const QString megabyte(qsizetype(1) << 20, digit);
        const auto round = [&] {
            QApplication::clipboard()->setText(megabyte);
            bore->setFocus(Qt::TabFocusReason);
            bore->selectAll();
            QTest::keyClick(bore, Qt::Key_V, Qt::ControlModifier);
            if (key != 0) {
                bore->selectAll();
                QTest::keyClick(bore, Qt::Key(key),
                                key == Qt::Key_X ? Qt::ControlModifier : Qt::NoModifier);
            }
            QCoreApplication::processEvents();
            f->messages.take();
            return bore->text().size() == (key == 0 ? megabyte.size() : key == Qt::Key_5);
        };
        QVERIFY(round());
        QVERIFY(round());
        const qint64 afterOne = residentBytes();
        if (afterOne < 0)
            QSKIP("the process's resident memory is read from /proc/self/statm");
        for (int i = 0; i < 29; ++i)
            QVERIFY(round());
        const qint64 after = residentBytes();
        qInfo("resident memory after one paste over the megabyte %.1f MB, after 30 %.1f MB",
              afterOne / 1048576.0, after / 1048576.0);
        QVERIFY2(after - afterOne < 8 * 1048576,
                 qPrintable(QStringLiteral("grew by %1 MB").arg((after - afterOne) / 1048576.0)));
    }

    // Key repeats that queued up while the window was busy arrive as one change, checked once;
    // a key pressed after them comes after them.
    void queuedRepeatsMakeOneChange_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("atEnd");  // or the whole text selected, as on entry
        QTest::addColumn<QChar>("repeated");
        QTest::addColumn<int>("then");  // a key pressed after the repeats, or 0
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("changes");
        QTest::addColumn<bool>("warns");
        QTest::addColumn<bool>("pairs");  // each repeat a release and a press
        const QString zeros(60, u'0');
        const QString letters(60, u'a');
        QTest::newRow("digits after the text")
            << "1" << true << QChar(u'0') << 0 << "1" + zeros << 1 << false << false;
        QTest::newRow("digits, as releases and presses")
            << "1" << true << QChar(u'0') << 0 << "1" + zeros << 1 << false << true;
        QTest::newRow("digits over the selected text")
            << "250" << false << QChar(u'0') << 0 << zeros << 1 << false << false;
        QTest::newRow("letters, one warning")
            << "12" << true << QChar(u'a') << 0 << "12" + letters << 1 << true << true;
        QTest::newRow("then Backspace") << "1" << true << QChar(u'0') << int(Qt::Key_Backspace)
                                        << "1" + zeros.left(59) << 2 << false << true;
    }
    void queuedRepeatsMakeOneChange() {
        QFETCH(QString, start);
        QFETCH(bool, atEnd);
        QFETCH(QChar, repeated);
        QFETCH(int, then);
        QFETCH(QString, expected);
        QFETCH(int, changes);
        QFETCH(bool, warns);
        QFETCH(bool, pairs);
        QLineEdit* field = f->field(calc::field::temperature);
        f->window.setFieldText(calc::field::temperature, start.toStdString());
        field->setFocus(Qt::TabFocusReason);
        if (atEnd)
            QTest::keyClick(field, Qt::Key_End);
        QSignalSpy spy(field, &QLineEdit::textChanged);
        const auto key = Qt::Key(QChar(repeated).toUpper().unicode());
        // As X11 sends them without detectable repeat: each repeat a release and a press.
        for (int i = 0; i < 60; ++i) {
            if (pairs)
                QCoreApplication::postEvent(
                    field, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, repeated, true));
            QCoreApplication::postEvent(
                field, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, repeated, true));
        }
        QCoreApplication::postEvent(
            field, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, repeated, false));
        if (then != 0) {
            QCoreApplication::postEvent(field,
                                        new QKeyEvent(QEvent::KeyPress, then, Qt::NoModifier));
        }
        QTRY_VERIFY(field->text() == expected);
        QCoreApplication::processEvents();
        QCOMPARE(spy.size(), changes);
        QCOMPARE(f->messages.take(), warns ? QStringList{wrongEntry} : QStringList());
        QCOMPARE(field->cursorPosition(), expected.size());
    }

    // A held Backspace or Delete: its queued repeats remove their characters in one change.
    void heldBackspaceOrDeleteMakesOneChange_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("caret");  // -1: the whole text selected, as on entry
        QTest::addColumn<int>("repeats");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");
        QTest::newRow("Backspace at the end") << int(Qt::Key_Backspace) << 5 << 3 << "12" << 2;
        QTest::newRow("Backspace in the middle") << int(Qt::Key_Backspace) << 3 << 2 << "145" << 1;
        QTest::newRow("Delete at the start") << int(Qt::Key_Delete) << 0 << 3 << "45" << 0;
        QTest::newRow("Delete over the selection, then on")
            << int(Qt::Key_Delete) << -1 << 3 << "" << 0;
        QTest::newRow("Backspace beyond the start")
            << int(Qt::Key_Backspace) << 2 << 9 << "345" << 0;
    }
    void heldBackspaceOrDeleteMakesOneChange() {
        QFETCH(int, key);
        QFETCH(int, caret);
        QFETCH(int, repeats);
        QFETCH(QString, expected);
        QFETCH(int, expectedCaret);
        QLineEdit* field = f->field(calc::field::temperature);
        f->window.setFieldText(calc::field::temperature, "12345");
        field->setFocus(Qt::TabFocusReason);
        if (caret >= 0)
            field->setCursorPosition(caret);
        QSignalSpy spy(field, &QLineEdit::textChanged);
        for (int i = 0; i < repeats; ++i) {
            QCoreApplication::postEvent(
                field, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, {}, true));
            QCoreApplication::postEvent(
                field, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, {}, i + 1 < repeats));
        }
        QTRY_COMPARE(spy.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(field->text(), expected);
        QCOMPARE(field->cursorPosition(), expectedCaret);
        QCOMPARE(f->messages.take(), expected.isEmpty() ? QStringList{wrongEntry} : QStringList());
    }

    // A click queued behind the repeats sees them in the field: the request reads 10000 Pa.
    void aClickAfterRepeatsComesAfterThem() {
        const std::pair<int, const char*> worked[] = {
            {calc::field::bore, "100"},
            {calc::field::temperature, "250"},
            {calc::field::gaugePressure, "1.0"},
            {calc::field::differentialPressureInput, "1"}};
        for (const auto& [index, text] : worked)
            f->window.setFieldText(index, text);
        f->pickCategory(0);
        QLineEdit* field = f->field(calc::field::differentialPressureInput);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::postEvent(
                field, new QKeyEvent(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, "0", true));
        QPushButton* compute = f->command(1);
        const QPointF at = compute->rect().center();
        const QPointF global = compute->mapToGlobal(at);
        QCoreApplication::postEvent(compute, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                             Qt::LeftButton, Qt::LeftButton, {}));
        QCoreApplication::postEvent(compute, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                             Qt::LeftButton, Qt::NoButton, {}));
        QTRY_COMPARE(f->field(calc::field::massFlowResult)->text(), QStringLiteral("7.1793"));
        QCOMPARE(field->text(), QStringLiteral("10000"));
    }

    // A megabyte from the clipboard lands whole in the field and is checked like any text;
    // a request over it ends as the same number typed short would.
    void megabytePaste_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("warns");
        QTest::addColumn<QString>("message");  // of 求流量 with it as the bore; empty: results

        const qsizetype size = qsizetype(1) << 20;
        QTest::newRow("digits, beyond the double range")
            << QString(size, u'9') << true
            << QStringLiteral("错误码2  原因:数值溢出\r\n请输入正确数值!!");
        QTest::newRow("zeros, the number 0") << QString(size, u'0') << false << QString();
        QTest::newRow("0.000…07, below the smallest double")
            << QStringLiteral("0.") + QString(size - 3, u'0') + u'7' << false << QString();
        QTest::newRow("1.000…0") << QStringLiteral("1.") + QString(size - 2, u'0') << false
                                 << QString();
        QString text;
        while (text.size() < size)
            text += QStringLiteral("12 过热 abc 饱和 3.5e+ ");
        text.truncate(size);
        QTest::newRow("letters, Chinese, blanks and digits")
            << text << true << QStringLiteral("错误码1  原因:输入的不是数值\r\n请输入正确数值!!");
    }
    void megabytePaste() {
        QFETCH(QString, pasted);
        QFETCH(bool, warns);
        QFETCH(QString, message);

        f->typeInto(calc::field::differentialPressureInput, QStringLiteral("10000"));
        QApplication::clipboard()->setText(pasted);
        QLineEdit* bore = f->field(calc::field::bore);
        bore->setFocus(Qt::TabFocusReason);
        QTest::keyClick(bore, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(bore->text().size(), pasted.size());
        QVERIFY(bore->text() == pasted);
        QCOMPARE(f->messages.take(), warns ? QStringList{wrongEntry} : QStringList());
        QTRY_COMPARE(QApplication::focusWidget(), bore);

        RecordingPort port;
        const QStringList before = f->fieldTexts();
        for (int i = 0; i < calc::field::count; ++i)
            port.set(i, before.at(i).toStdString());
        calc::runCalculation(calc::Mode::SolveFlow, port);
        QStringList after = before;
        for (const auto& [index, written] : port.writes)
            after[index] = QString::fromStdString(written);

        f->click(f->command(1));
        QCOMPARE(f->messages.take(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(port.writes.size(), message.isEmpty() ? 4u : 0u);
        QVERIFY(f->fieldTexts() == after);
    }
};

QTEST_MAIN(FieldChecks)
#include "field_checks_test.moc"
