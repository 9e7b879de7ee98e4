// The check after every change of a field's text, and the selection on entering a field.

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <tuple>

#include "tests/support/box_open.h"
#include "tests/support/recording_port.h"
#include "window_test_case.h"

namespace {
namespace field = calc::field;

/// The toolkit's limit, which the fields keep as they set none of their own.
constexpr qsizetype fieldLimit = 32767;

/// How a text reaches a field: pasted with a key or the context menu, or dropped.
enum class By { ControlV, ShiftInsert, Menu, Drop };

}  // namespace
Q_DECLARE_METATYPE(By)

class FieldChecks : public WindowTestCase {
    Q_OBJECT
  private slots:
    void emptyingWarnsOnceAndKeepsFocus_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("bore") << field::bore;
        QTest::newRow("atmospheric pressure") << field::atmosphericPressure;
        QTest::newRow("density, a result") << field::density;
        QTest::newRow("ΔP, the mode's input") << field::differentialPressureInput;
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
        f->typeInto(field::temperature, "12");
        QTest::keyClick(f->field(field::temperature), Qt::Key_A);
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
        QCOMPARE(f->field(field::temperature)->text(), QStringLiteral("12a"));
        QTRY_COMPARE(QApplication::focusWidget(), f->field(field::temperature));
        QVERIFY(!f->field(field::temperature)->hasSelectedText());
        QCOMPARE(f->field(field::temperature)->cursorPosition(), 3);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
        QCOMPARE(f->field(field::temperature)->text(), QStringLiteral("12ab"));
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
    }

    void typingNumbersNeverWarns_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::newRow("-0.05") << field::bore << "-0.05";
        QTest::newRow("+.5") << field::temperature << "+.5";
        QTest::newRow("1.5e-3") << field::gaugePressure << "1.5e-3";
        QTest::newRow("2.5E+2") << field::atmosphericPressure << "2.5E+2";
        QTest::newRow("12.5 into density, a result") << field::density << "12.5";
        QTest::newRow("-73.9613 into velocity, a result") << field::velocity << "-73.9613";
    }
    void typingNumbersNeverWarns() {
        QFETCH(int, index);
        QFETCH(QString, typed);
        f->typeInto(index, typed);
        QCOMPARE(f->field(index)->text(), typed);
    }

    // Every field, entered by Tab from the control before it in the tab order of the mode that
    // enables it, and by a click near its right end from there (the toolkit selects on Tab
    // itself, not on a click).
    void entrySelectsAllAndADigitReplacesIt_data() {
        QTest::addColumn<bool>("solveFlow");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("byClick");
        const auto nameOf = [](int index) { return WindowFixture::fieldName(index); };
        const std::tuple<bool, QString, int> rows[] = {
            {true, "Command1", field::bore},
            {true, nameOf(field::bore), field::temperature},
            {true, nameOf(field::temperature), field::gaugePressure},
            {true, nameOf(field::gaugePressure), field::density},
            {true, nameOf(field::density), field::velocity},
            {false, nameOf(field::velocity), field::massFlowInput},
            {false, nameOf(field::massFlowInput), field::differentialPressureResult},
            {true, "Command3", field::differentialPressureInput},
            {true, nameOf(field::differentialPressureInput), field::massFlowResult},
            {true, nameOf(field::massFlowResult), field::heatFlow},
            {true, "List1", field::atmosphericPressure},
        };
        for (const auto& [solveFlow, from, index] : rows) {
            for (const bool byClick : {false, true})
                QTest::addRow("%s from %s to field %d", byClick ? "click" : "Tab", qPrintable(from),
                              index)
                    << solveFlow << from << index << byClick;
        }
    }
    void entrySelectsAllAndADigitReplacesIt() {
        QFETCH(bool, solveFlow);
        QFETCH(QString, from);
        QFETCH(int, index);
        QFETCH(bool, byClick);
        if (!solveFlow)
            f->select(f->option(0));
        f->window.setFieldText(index, "123.25");
        QLineEdit* field = f->field(index);
        f->child(from)->setFocus(Qt::TabFocusReason);
        if (byClick)
            QTest::mouseClick(field, Qt::LeftButton, {},
                              QPoint(field->width() - 5, field->height() / 2));
        else
            QTest::keyClick(f->child(from), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), QStringLiteral("123.25"));
        QTest::keyClick(field, Qt::Key_7);
        QCOMPARE(field->text(), QStringLiteral("7"));
    }

    void enteringAnEmptyFieldSelectsNothing() {
        f->window.setFieldText(field::density, "");
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
        QTRY_COMPARE(QApplication::focusWidget(), f->field(field::density));
        f->field(field::gaugePressure)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->field(field::gaugePressure), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->field(field::density));
        QVERIFY(!f->field(field::density)->hasSelectedText());
        QCOMPARE(f->field(field::density)->cursorPosition(), 0);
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
        for (int index = 0; index < field::count; ++index) {
            f->window.setFieldText(index, "1");
            f->window.setFieldText(index, text.toStdString());
            QCOMPARE(f->messages.count(), warns ? 1 : 0);
            QCOMPARE(f->messages.take(), warns ? QStringList{wrongEntry} : QStringList());
            QCOMPARE(f->field(index)->text(), text);
        }
    }

    void pasteIsChecked() {
        QApplication::clipboard()->setText(QStringLiteral("1,5"));
        f->field(field::bore)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->field(field::bore), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->field(field::bore)->text(), QStringLiteral("1,5"));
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
        QLineEdit* field = f->field(field::temperature);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, field->height() / 2));
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), QStringLiteral("0"));
        QTest::keyClicks(field, QStringLiteral("250"));
        QCOMPARE(field->text(), QStringLiteral("250"));
    }

    // A further click in the field that has the focus places the caret, however the focus
    // came in.
    void clickingAFieldPlacesTheCaret_data() {
        QTest::addColumn<bool>("enteredByClick");
        QTest::newRow("entered by Tab") << false;
        QTest::newRow("entered by a click") << true;
    }
    void clickingAFieldPlacesTheCaret() {
        QFETCH(bool, enteredByClick);
        QLineEdit* field = f->field(field::gaugePressure);
        f->window.setFieldText(field::gaugePressure, "1234");
        if (enteredByClick) {
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(3, 16));
            QCOMPARE(field->selectedText(), QStringLiteral("1234"));
        } else {
            field->setFocus(Qt::TabFocusReason);
        }
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 5, 16));
        QCOMPARE(QApplication::focusWidget(), field);
        QVERIFY(!field->hasSelectedText());
        QCOMPARE(field->cursorPosition(), 4);
    }

    // A drag that begins with the click entering a field selects from where the press was;
    // a press that moves less than the drag distance is still the entering click.
    void dragFromTheEnteringClick_data() {
        QTest::addColumn<int>("distance");  // pixels the mouse moves to the right, held down
        QTest::addColumn<QString>("selected");
        QTest::newRow("a drag to the end") << 200 << "456";
        QTest::newRow("a pixel") << 1 << "123456";
    }
    void dragFromTheEnteringClick() {
        QFETCH(int, distance);
        QFETCH(QString, selected);
        QLineEdit* field = f->field(field::temperature);
        f->window.setFieldText(field::temperature, "123456");
        // Between the third and the fourth digit.
        int x = 0;
        while (x < field->width() && field->cursorPositionAt(QPoint(x, field->height() / 2)) < 3)
            ++x;
        const QPoint from(x, field->height() / 2);
        QTest::mousePress(field, Qt::LeftButton, {}, from);
        QCOMPARE(QApplication::focusWidget(), field);
        const QPoint to = from + QPoint(std::min(distance, field->width() - 4 - x), 0);
        for (const QPoint at : {from + QPoint(1, 0), to}) {
            QMouseEvent move(QEvent::MouseMove, at, field->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &move);
        }
        QTest::mouseRelease(field, Qt::LeftButton, {}, to);
        QCOMPARE(field->selectedText(), selected);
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
        QLineEdit* field = f->field(field::temperature);
        f->window.setFieldText(field::temperature, "1234");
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
        QTest::keyClick(field, Qt::Key_5);
        QCOMPARE(field->text(), QStringLiteral("12534"));
    }

    // A click into the field that held the focus, coming back from another window, enters it
    // like a click from another field: the text selected, typing replaces it. The toolkit may
    // deliver the press before the window's activation (X11: the window manager hands the
    // focus over on the press) or just after it (Windows). A second click places the caret.
    void clickBackFromAnotherWindowEnters_data() {
        QTest::addColumn<bool>("pressFirst");
        QTest::newRow("the press, then the activation") << true;
        QTest::newRow("the activation, then the press") << false;
    }
    void clickBackFromAnotherWindowEnters() {
        QFETCH(bool, pressFirst);
        QLineEdit* field = f->field(field::gaugePressure);
        f->window.setFieldText(field::gaugePressure, "1234");
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_End);
        QWidget other;
        other.resize(200, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        const QPoint at(field->width() - 5, field->height() / 2);
        if (pressFirst) {
            QTest::mousePress(field, Qt::LeftButton, {}, at);
            f->window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f->window));
            QTest::mouseRelease(field, Qt::LeftButton, {}, at);
        } else {
            f->window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f->window));
            QTest::mouseClick(field, Qt::LeftButton, {}, at);
        }
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), QStringLiteral("1234"));
        QTest::keyClick(field, Qt::Key_5);
        QCOMPARE(field->text(), QStringLiteral("5"));

        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(2, field->height() / 2));
        QVERIFY(!field->hasSelectedText());
        QCOMPARE(field->cursorPosition(), 0);
    }

    // A double-click selects the whole number, whatever part of it is under the pointer; the
    // toolkit's words end at "." and "-".
    void doubleClickSelectsTheNumber_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("character");  // the one double-clicked
        QTest::newRow("density 4.7510, on 7510") << field::density << "4.7510" << 3;
        QTest::newRow("heat 19401.6526, on 19401") << field::heatFlow << "19401.6526" << 2;
        QTest::newRow("velocity -73.9613, on the point") << field::velocity << "-73.9613" << 3;
        QTest::newRow("velocity -73.9613, on the minus") << field::velocity << "-73.9613" << 0;
        QTest::newRow("a result of 1e20, on its end")
            << field::massFlowResult << "100000000000000000000.0000" << 24;
        QTest::newRow("bore 1.5e-3, on the exponent") << field::bore << "1.5e-3" << 5;
    }
    void doubleClickSelectsTheNumber() {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, character);
        QLineEdit* field = f->field(index);
        f->window.setFieldText(index, text.toStdString());
        field->setFocus(Qt::TabFocusReason);
        field->setCursorPosition(0);
        int x = 0;
        while (x < field->width() &&
               field->cursorPositionAt(QPoint(x, field->height() / 2)) <= character)
            ++x;
        const QPoint at(std::max(x - 3, 1), field->height() / 2);
        QTest::mouseClick(field, Qt::LeftButton, {}, at);
        QTest::mouseDClick(field, Qt::LeftButton, {}, at);
        QCOMPARE(field->selectedText(), text);
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), text);
    }

    // The full-width forms of an input method in full-width or Chinese-punctuation mode become
    // the ASCII number they spell, typed, committed by the input method, pasted or dropped;
    // other full-width characters warn as before.
    void fullWidthFormsBecomeAscii_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warns");
        QTest::newRow("１２") << "１２"
                              << "12" << false;
        QTest::newRow("１２．５") << "１２．５"
                                  << "12.5" << false;
        QTest::newRow("1。5") << "1。5"
                              << "1.5" << false;
        QTest::newRow("１。５") << "１。５"
                                << "1.5" << false;
        QTest::newRow("－3") << "－3"
                             << "-3" << false;
        QTest::newRow("＋．５") << "＋．５"
                                << "+.5" << false;
        QTest::newRow("１．５ｅ－３") << "１．５ｅ－３"
                                      << "1.5e-3" << false;
        QTest::newRow("２．５Ｅ＋２") << "２．５Ｅ＋２"
                                      << "2.5E+2" << false;
        QTest::newRow("。5, no digit before") << "。5"
                                              << "。5" << true;
        QTest::newRow("1，5") << "1，5"
                              << "1，5" << true;
        QTest::newRow("a full-width letter") << "１ａ"
                                             << "1ａ" << true;
    }
    void fullWidthFormsBecomeAscii() {
        QFETCH(QString, entered);
        QFETCH(QString, expected);
        QFETCH(bool, warns);
        QLineEdit* field = f->field(field::temperature);
        const auto enter = [&] {
            f->window.setFieldText(field::temperature, "250");
            f->list()->setFocus(Qt::TabFocusReason);
            field->setFocus(Qt::TabFocusReason);
            QCOMPARE(field->selectedText(), QStringLiteral("250"));
        };
        const auto check = [&](const char* how) {
            QVERIFY2(field->text() == expected,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(how), field->text())));
            const QStringList shown = f->messages.take();
            QVERIFY2(warns ? !shown.isEmpty() : shown.isEmpty(), how);
            QTRY_COMPARE(QApplication::focusWidget(), field);
        };

        enter();
        for (const QChar c : entered)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        check("typed");

        enter();
        for (const QChar c : entered) {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(field, &commit);
        }
        check("committed by the input method");

        enter();
        QApplication::clipboard()->setText(entered);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        check("pasted");

        f->window.setFieldText(field::temperature, "");
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
        QMimeData data;
        data.setText(entered);
        const QPoint at = field->rect().center();
        QDragEnterEvent dragEnter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &dragEnter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        check("dropped");
    }

    // The program's own writes are not converted; one Ctrl+Z takes back the typed character.
    void fullWidthFormsOfTheProgramAndUndo() {
        f->window.setFieldText(field::bore, "１２");
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
        QCOMPARE(f->field(field::bore)->text(), QStringLiteral("１２"));
        QTRY_COMPARE(QApplication::focusWidget(), f->field(field::bore));

        QLineEdit* field = f->field(field::temperature);
        f->window.setFieldText(field::temperature, "5");
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_End);
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QStringLiteral("２"),
                            Qt::NoModifier);
        QCOMPARE(field->text(), QStringLiteral("52"));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("5"));
        QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("52"));
        QCOMPARE(f->messages.take(), QStringList());
    }

    // Leaving a field closes its undo step: Ctrl+Z after coming back takes back this visit's
    // typing alone; within a visit typing is taken back as the toolkit does.
    void undoPerVisit_data() {
        QTest::addColumn<QString>("firstVisit");   // typed over the selected start text
        QTest::addColumn<QString>("secondVisit");  // typed at the end after coming back
        QTest::addColumn<QStringList>("undone");   // the text after each Ctrl+Z
        QTest::newRow("250, then 7") << "250"
                                     << "7" << QStringList{"250", "0"};
        QTest::newRow("250, then 75") << "250"
                                      << "75" << QStringList{"250", "0"};
        QTest::newRow("nothing typed, then 7") << ""
                                               << "7" << QStringList{"0"};
    }
    void undoPerVisit() {
        QFETCH(QString, firstVisit);
        QFETCH(QString, secondVisit);
        QFETCH(QStringList, undone);
        QLineEdit* field = f->field(field::temperature);
        f->typeInto(field::temperature, firstVisit);
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != field);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, secondVisit);
        for (const QString& text : undone) {
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(field->text(), text);
        }
        QCOMPARE(f->messages.take(), QStringList());
    }

    // An emptied field left and come back to: Ctrl+Z takes back the new typing, not the
    // emptying with it.
    void undoAfterAnEmptiedVisit() {
        QLineEdit* field = f->field(field::temperature);
        f->window.setFieldText(field::temperature, "250");
        f->empty(field::temperature);
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QSignalSpy changes(field, &QLineEdit::textChanged);
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(changes.size(), 0);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, "5");
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), QString());
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
    }

    // Only the accessibility bus reaches a field while a box is open. What it writes then is
    // checked when the box closes, once per field, in the order the fields first changed, so
    // boxes never nest (20,000 writes, each opening a box inside the last, overflowed the
    // stack). A compute pressed by a screen reader meanwhile does nothing.
    void writesWhileABoxIsOpen_data() {
        QTest::addColumn<QStringList>("steps");  // "field=text" writes; "compute" presses 计算
        QTest::addColumn<int>("repeat");         // the steps, so many times
        QTest::addColumn<QStringList>("texts");  // of fields 0, 3 and 4 at the end
        QTest::addColumn<int>("warnings");
        QTest::addColumn<int>("focus");  // the field with the focus at the end
        using L = QStringList;
        QTest::newRow("20,000 into the warned field, the last no number")
            << L{"3=x", "3=y"} << 10000 << L{"100", "y", "0"} << 2 << 3;
        QTest::newRow("20,000 into the warned field, the last a number")
            << L{"3=x", "3=4.5"} << 10000 << L{"100", "4.5", "0"} << 1 << 3;
        QTest::newRow("two more fields, in the order they first changed")
            << L{"4=a", "0=b", "4=c"} << 1 << L{"b", "", "c"} << 3 << 0;
        QTest::newRow("two more fields, one a number at the end")
            << L{"4=a", "0=b", "0=100"} << 1 << L{"100", "", "a"} << 2 << 4;
        QTest::newRow("a compute pressed meanwhile does nothing")
            << L{"compute"} << 1 << L{"100", "", "0"} << 1 << 3;
    }
    void writesWhileABoxIsOpen() {
        QFETCH(QStringList, steps);
        QFETCH(int, repeat);
        QFETCH(QStringList, texts);
        QFETCH(int, warnings);
        QFETCH(int, focus);
        // The superheated worked request, so that a compute writes its results.
        namespace field = calc::field;
        for (const auto& [index, text] : {std::pair{field::bore, "100"},
                                          {field::temperature, "250"},
                                          {field::gaugePressure, "1.0"},
                                          {field::differentialPressureInput, "10000"}})
            f->window.setFieldText(index, text);
        WhileTheBoxIsOpen burst([&] {
            for (int i = 0; i < repeat; ++i) {
                for (const QString& step : steps) {
                    if (step == u"compute")
                        f->command(1)->click();
                    else
                        writeByScreenReader(f->field(step.section(u'=', 0, 0).toInt()),
                                            step.section(u'=', 1));
                }
            }
        });
        f->empty(field::density);
        QCOMPARE(f->messages.take(), repeated(warnings, wrongEntry));
        QCOMPARE(burst.mostOpen, 1);
        QCOMPARE((QStringList{f->field(field::bore)->text(), f->field(field::density)->text(),
                              f->field(field::velocity)->text()}),
                 texts);
        QTRY_COMPARE(QApplication::focusWidget(), f->field(focus));
    }

    // A press of 计算, 退出 or an option over the accessibility bus while a box is open does
    // nothing (each used to open one more box on top of the last); after the box, a press
    // computes once.
    void pressesWhileABoxIsOpen() {
        for (const auto& [index, text] : {std::pair{field::bore, "100"},
                                          {field::temperature, "250"},
                                          {field::gaugePressure, "1.0"},
                                          {field::differentialPressureInput, "10000"}})
            f->window.setFieldText(index, text);
        const auto act = [](QWidget* widget, const QString& action) {
            QAccessible::queryAccessibleInterface(widget)->actionInterface()->doAction(action);
        };
        const QString press = QAccessibleActionInterface::pressAction();
        const QString toggle = QAccessibleActionInterface::toggleAction();
        WhileTheBoxIsOpen burst([&] {
            for (int i = 0; i < 100; ++i) {
                act(f->command(1), press);
                act(f->command(3), press);
                act(f->option(0), press);
                act(f->option(0), toggle);
                f->option(0)->click();
                f->command(1)->click();
            }
            // The bus's press is an animated click, a tenth of a second later.
            QTest::qWait(250);
        });
        f->empty(field::density);
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
        QCOMPARE(burst.mostOpen, 1);
        QVERIFY(f->window.isVisible());
        QVERIFY(f->option(1)->isChecked() && !f->option(0)->isChecked());
        QVERIFY(f->command(1)->isEnabled() && !f->command(2)->isEnabled());
        QCOMPARE(f->field(field::velocity)->text(), QStringLiteral("0"));

        act(f->command(1), press);
        QTRY_COMPARE(f->field(field::velocity)->text(), QStringLiteral("53.0988"));
        QCOMPARE(f->field(field::density)->text(), QStringLiteral("4.7510"));
        QCOMPARE(f->messages.take(), QStringList());
    }

    // A copied spreadsheet cell ends in a line break: the field takes the text up to the first
    // one, as a single-line edit box does, whether pasted or dropped, and checks it once.
    void firstLineKept_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<By>("by");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warns");
        QTest::newRow("5 LF") << "5\n" << By::ControlV << "5" << false;
        QTest::newRow("5 CR LF") << "5\r\n" << By::ControlV << "5" << false;
        QTest::newRow("5 CR") << "5\r" << By::ControlV << "5" << false;
        QTest::newRow("a column of two cells") << "12.5\r\n7\r\n"
                                               << By::ControlV << "12.5" << false;
        QTest::newRow("a second line of text") << "250\nabc 过热" << By::ControlV << "250" << false;
        QTest::newRow("not a number, then a number") << "abc\r\n5" << By::ControlV << "abc" << true;
        QTest::newRow("a line break first") << "\n5" << By::ControlV << "" << true;
        QTest::newRow("Shift+Insert") << "5\r\n" << By::ShiftInsert << "5" << false;
        QTest::newRow("the context menu") << "7.25\r\n8" << By::Menu << "7.25" << false;
        const QString megabyte(qsizetype(1) << 20, u'9');
        QTest::newRow("a megabyte, then a line")
            << megabyte + "\r\n5" << By::ControlV << megabyte.left(fieldLimit) << true;
        QTest::newRow("drop: 100 LF 200") << "100\n200" << By::Drop << "100" << false;
        QTest::newRow("drop: a cell, CR LF") << "5\r\n" << By::Drop << "5" << false;
        QTest::newRow("drop: a column of cells") << "12.5\r\n7\r\n" << By::Drop << "12.5" << false;
        QTest::newRow("drop: no line break") << "250" << By::Drop << "250" << false;
        QTest::newRow("drop: not a number, then a number") << "abc\n5" << By::Drop << "abc" << true;
    }
    void firstLineKept() {
        QFETCH(QString, text);
        QFETCH(By, by);
        QFETCH(QString, expected);
        QFETCH(bool, warns);
        QLineEdit* field = f->field(field::temperature);
        if (by == By::Drop) {
            // A drop inserts where it lands: into an empty field, the whole of its first line.
            f->window.setFieldText(field::temperature, "");
            QCOMPARE(f->messages.take(), QStringList{wrongEntry});
        } else {
            // A paste replaces the selection that entering the field made.
            f->window.setFieldText(field::temperature, "250");
            QApplication::clipboard()->setText(text);
            field->setFocus(Qt::TabFocusReason);
            QCOMPARE(field->selectedText(), QStringLiteral("250"));
        }
        QSignalSpy changes(field, &QLineEdit::textChanged);
        QMimeData data;
        data.setText(text);
        switch (by) {
            case By::ControlV:
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                break;
            case By::ShiftInsert:
                QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case By::Menu: {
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
            case By::Drop: {
                // The toolkit hands a drop to the widget that accepted the drag's entry.
                const QPoint at = field->rect().center();
                const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
                QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(field, &enter);
                QVERIFY(enter.isAccepted());
                QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(field, &drop);
                QVERIFY(drop.isAccepted());
                break;
            }
        }
        QVERIFY(field->text() == expected);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(f->messages.take(), warns ? QStringList{wrongEntry} : QStringList());
        if (by != By::Drop) {
            QCOMPARE(field->cursorPosition(), expected.size());
            QTRY_COMPARE(QApplication::focusWidget(), field);
        }
    }

    // Ctrl+Z takes back what a person typed or pasted, a paste of any length included.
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
        // Zeros, so that nothing warns.
        QTest::newRow("a megabyte paste") << "" << QString(qsizetype(1) << 20, u'0') << "250";
    }
    void undo() {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, undone);
        QLineEdit* field = f->field(field::temperature);
        f->window.setFieldText(field::temperature, "250");
        f->typeInto(field::temperature, typed);
        if (!pasted.isEmpty()) {
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(field->text() == undone);
        QCOMPARE(f->messages.take(), QStringList());
    }

    // A megabyte from the clipboard fills the field up to the toolkit's 32767 characters, the
    // text before the caret and the start of the paste, and is checked like any text; a
    // request over it ends as the same number typed short would.
    void megabytePaste_data() {
        QTest::addColumn<QString>("typed");  // over the start text, the caret after it
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("warns");
        QTest::addColumn<QString>("message");  // of 求流量 with it as the bore; empty: results

        const qsizetype size = qsizetype(1) << 20;
        const QString overflow = QStringLiteral("错误码2  原因:数值溢出\r\n请输入正确数值!!");
        QTest::newRow("digits, beyond the double range")
            << "" << QString(size, u'9') << true << overflow;
        QTest::newRow("zeros, the number 0") << "" << QString(size, u'0') << false << QString();
        QTest::newRow("12 and zeros, beyond the double range")
            << "12" << QString(size, u'0') << true << overflow;
        QTest::newRow("0. and zeros, the 7 at the end cut off")
            << "0." << QString(size - 1, u'0') + u'7' << false << QString();
        QTest::newRow("1.000…0") << "1." << QString(size, u'0') << false << QString();
        QString text;
        while (text.size() < size)
            text += QStringLiteral("12 过热 abc 饱和 3.5e+ ");
        text.truncate(size);
        QTest::newRow("letters, Chinese, blanks and digits")
            << "" << text << true
            << QStringLiteral("错误码1  原因:输入的不是数值\r\n请输入正确数值!!");
    }
    void megabytePaste() {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(bool, warns);
        QFETCH(QString, message);

        f->typeInto(field::differentialPressureInput, QStringLiteral("10000"));
        QApplication::clipboard()->setText(pasted);
        QLineEdit* bore = f->field(field::bore);
        f->typeInto(field::bore, typed);
        QTest::keyClick(bore, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(bore->text().size(), fieldLimit);
        QVERIFY(bore->text() == (typed + pasted).left(fieldLimit));
        QCOMPARE(f->messages.take(), warns ? QStringList{wrongEntry} : QStringList());
        QTRY_COMPARE(QApplication::focusWidget(), bore);

        RecordingPort port;
        const QStringList before = f->fieldTexts();
        for (int i = 0; i < field::count; ++i)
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
