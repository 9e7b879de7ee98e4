// Seeded random sequences of what a person can do to the window — type, paste, cut, delete,
// move the caret, Tab around, switch modes, pick categories, click the compute buttons — with
// the window held against a model after every step. A failure names the seed and the step;
// STEAMCALC_RANDOM_EVENTS_SEED and STEAMCALC_RANDOM_EVENTS_STEPS replay or lengthen a run; the
// test's time limit grows with the steps.

#include <QClipboard>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "tests/support/recording_port.h"
#include "window_test_case.h"

namespace {

const std::array<QString, 2> categoryTexts = {QStringLiteral("过热"), QStringLiteral("饱和")};

constexpr std::uint64_t defaultSeed = 20240611;
constexpr int defaultSteps = 5000;
// A fresh window now and then, so requests also meet the start values and no category.
constexpr int episodeLength = 400;

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback) {
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

/// Qt Test stops a test function after 300 s unless QTEST_FUNCTION_TIMEOUT says otherwise; a
/// long run asked for gets time in proportion to its steps (about 1 ms a step in a release
/// build, a few under the sanitizers). The toolkit reads the variable when the function starts.
void allowTimeFor(std::uint64_t steps) {
    if (qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        return;
    const std::uint64_t milliseconds = 300'000 + 10 * steps;
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(qulonglong(milliseconds)));
}

/// The run's only source of chance. No expression draws twice where the order of evaluation is
/// unspecified, so a seed replays the same run whatever the compiler.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int p) { return below(100) < p; }
    QChar charOf(const QString& pool) { return pool.at(below(static_cast<int>(pool.size()))); }

  private:
    std::mt19937_64 engine_;
};

const QString digits = QStringLiteral("0123456789");
// What else a person's fingers or clipboard bring: signs, points, letters, a comma, blanks,
// Chinese, full-width digits and punctuation.
const QString junk = QStringLiteral("+-.eE,xa 过热饱和求流量差压０１９，。－");

QString digitRun(Dice& dice, int low, int high) {
    QString s;
    for (int n = dice.between(low, high); n > 0; --n)
        s += dice.charOf(digits);
    return s;
}

/// A plain decimal number, short enough to type.
QString numberText(Dice& dice) {
    QString s;
    if (dice.percent(20))
        s += dice.percent(70) ? u'-' : u'+';
    s += digitRun(dice, dice.percent(10) ? 0 : 1, 5);
    if (dice.percent(50))
        s += u'.' + digitRun(dice, dice.percent(15) ? 0 : 1, 4);
    if (dice.percent(10)) {
        s += dice.percent(50) ? QStringLiteral("e-") : QStringLiteral("e");
        s += digitRun(dice, 1, 3);
    }
    return s;
}

/// A value a person would enter into that field, so that requests often succeed.
QString plausibleValue(Dice& dice, int index) {
    const auto decimal = [&](int low, int high, int places) {
        QString s = QString::number(dice.between(low, high));
        if (places > 0)
            s += u'.' + digitRun(dice, places, places);
        return s;
    };
    switch (index) {
        case calc::field::bore:
            return decimal(15, 600, dice.below(2));
        case calc::field::temperature:
            return decimal(100, 450, dice.below(2));
        case calc::field::gaugePressure:
            return decimal(0, 9, 2);
        case calc::field::atmosphericPressure: {
            const QString s = QStringLiteral("0.") + QString::number(dice.between(90, 105));
            return s + digitRun(dice, 0, 3);
        }
        case calc::field::differentialPressureInput:
            return decimal(10, 60000, dice.below(2));
        case calc::field::massFlowInput:
            return decimal(0, 80, 2);
        default:
            return numberText(dice);
    }
}

/// A number too long to type: hundreds of digits, beyond the double range or not.
QString longNumberText(Dice& dice) {
    switch (dice.below(4)) {
        case 0:
            return digitRun(dice, 300, 420);
        case 1:
            return QStringLiteral("0.") + QString(dice.between(300, 400), u'0') + u'7';
        case 2: {
            QString s = digitRun(dice, 1, 20);
            s += dice.percent(50) ? QStringLiteral("e-") : QStringLiteral("e");
            return s + QString::number(dice.between(300, 400));
        }
        default: {
            const QString zeros(dice.between(200, 400), u'0');
            return zeros + digitRun(dice, 1, 3);
        }
    }
}

/// Text to type: numbers, numbers with a stray character, junk, single characters.
QString typedText(Dice& dice, int index) {
    switch (dice.below(6)) {
        case 0:
        case 1:
            return plausibleValue(dice, index);
        case 2:
            return numberText(dice);
        case 3: {
            QString s = numberText(dice);
            const int at = dice.below(static_cast<int>(s.size()) + 1);
            return s.insert(at, dice.charOf(junk));
        }
        case 4: {
            QString s;
            for (int n = dice.between(1, 6); n > 0; --n)
                s += dice.charOf(junk + digits);
            return s;
        }
        default:
            return QString(dice.charOf(junk + digits + digits));
    }
}

/// Text to paste: what can be typed, blanks and tabs around, long numbers, copied cells that end
/// in a line break or run on to more lines, nothing.
QString pastedText(Dice& dice, int index) {
    switch (dice.below(6)) {
        case 5: {
            const std::array<QString, 3> breaks = {QStringLiteral("\n"), QStringLiteral("\r\n"),
                                                   QStringLiteral("\r")};
            QString s = dice.percent(80) ? plausibleValue(dice, index) : typedText(dice, index);
            s += breaks.at(dice.below(3));
            if (dice.percent(40))
                s += typedText(dice, index) + breaks.at(dice.below(3));
            return s;
        }
        case 0:
            return longNumberText(dice);
        case 1: {
            const QString blanks = QStringLiteral(" \t");
            QString s(dice.charOf(blanks));
            s += plausibleValue(dice, index);
            return s + dice.charOf(blanks);
        }
        case 2:
            return dice.percent(20) ? QString() : QStringLiteral(" \t ").left(dice.between(1, 3));
        default:
            return typedText(dice, index);
    }
}

/// One key as the keyboard delivers it; Qt Test's ASCII helper cannot carry other characters.
void typeCharacter(QWidget* widget, QChar c) {
    if (c.unicode() > 32 && c.unicode() < 127)
        QTest::keyClick(widget, static_cast<char>(c.unicode()));
    else
        QTest::sendKeyEvent(QTest::Click, widget, c == u' ' ? Qt::Key_Space : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

/// The full-width forms a field takes in as ASCII, written out here so that the program's own
/// conversion does not judge itself: digits, point, signs and exponent letters, and the
/// ideographic full stop after a digit.
QString asAscii(QString text, QChar before) {
    const QString wide = QStringLiteral("０１２３４５６７８９．－＋ｅＥ");
    const QString ascii = QStringLiteral("0123456789.-+eE");
    for (QChar& c : text) {
        const qsizetype at = wide.indexOf(c);
        if (at >= 0)
            c = ascii.at(at);
        else if (c == u'。' && digits.contains(before))
            c = u'.';
        before = c;
    }
    return text;
}

/// What the window should hold. The caret is kept for the field with the focus only.
struct Model {
    std::array<QString, calc::field::count> texts;
    std::array<bool, calc::field::count> writtenByProgram{};
    int option = 1;     // the selected Option1: 0 "求差压", 1 "求流量"
    int category = -1;  // row of List1, -1 for none
    QString clipboard;
    int focused = -1;  // field with the focus, -1 for any other control
    int cursor = 0;
    int selectionStart = 0;
    int selectionLength = 0;

    calc::Mode mode() const {
        return option == 1 ? calc::Mode::SolveFlow : calc::Mode::SolveDifferentialPressure;
    }
    bool fieldEnabled(int index) const {
        const calc::Mode other =
            option == 1 ? calc::Mode::SolveDifferentialPressure : calc::Mode::SolveFlow;
        return index != calc::inputField(other) && index != calc::resultField(other);
    }
    QString& text() { return texts.at(static_cast<std::size_t>(focused)); }
    /// Set by every edit that changes the text or replaces a selection, even by the same
    /// characters: the toolkit reports that as a change, and the field is checked again.
    bool edited = false;

    void replaceSelection(const QString& s) {
        edited = edited || selectionLength > 0 || !s.isEmpty();
        if (selectionLength > 0) {
            text().remove(selectionStart, selectionLength);
            cursor = selectionStart;
            selectionLength = 0;
        }
        text().insert(cursor, s);
        cursor += static_cast<int>(s.size());
    }
    /// Typed or pasted text, as the field takes it in.
    void enter(const QString& s) {
        const int at = selectionLength > 0 ? selectionStart : cursor;
        replaceSelection(asAscii(s, at > 0 ? text().at(at - 1) : QChar()));
    }
    void selectAll() {
        selectionStart = 0;
        selectionLength = cursor = static_cast<int>(text().size());
    }
};

using Changes = std::vector<std::pair<int, QString>>;

}  // namespace

class RandomEvents : public WindowTestCase {
    Q_OBJECT
  public:
    RandomEvents() {
        allowTimeFor(environmentNumber("STEAMCALC_RANDOM_EVENTS_STEPS", defaultSteps));
    }

  private:
    Dice dice{defaultSeed};
    Model model;
    Changes changes;  // every change of a field's text, in order, as the window reported it
    QStringList expectedMessages;
    Changes expectedChanges;
    QString action;  // what the current step did, for the failure report
    QString fault;   // the first thing found wrong in the current step

    struct Counts {
        int steps = 0, keys = 0, warnings = 0, results = 0, guards = 0, reports = 0;
    } counts;

    void expect(bool ok, const QString& what) {
        if (!ok && fault.isEmpty())
            fault = what;
    }

    int fieldIndexOf(const QWidget* widget) const {
        for (int i = 0; i < calc::field::count; ++i) {
            if (f->field(i) == widget)
                return i;
        }
        return -1;
    }

    /// Lets queued events run (message boxes closing, the focus coming back) until the focus
    /// is where `wanted` says.
    void settle(const std::function<bool()>& wanted) {
        for (int round = 0; round < 50 && !wanted(); ++round)
            QCoreApplication::processEvents();
        if (!wanted())
            (void)QTest::qWaitFor(wanted, 2000);
    }

    void newWindow() {
        const QString button = f->messages.expectedButton;
        f.reset();
        f = std::make_unique<WindowFixture>();
        f->messages.expectedButton = button;
        startModel();
    }

    void startModel() {
        model = Model{};
        for (int i = 0; i < calc::field::count; ++i) {
            model.texts.at(i) = i == calc::field::atmosphericPressure ? QStringLiteral("0.101325")
                                                                      : QStringLiteral("0");
            model.writtenByProgram.at(i) = true;
        }
        model.clipboard = QApplication::clipboard()->text();
        changes.clear();
        for (int i = 0; i < calc::field::count; ++i) {
            connect(f->field(i), &QLineEdit::textChanged, f->field(i),
                    [this, i](const QString& text) { changes.emplace_back(i, text); });
        }
        // The toolkit's first focus: not a field, so no caret to follow yet.
        QWidget* first = QApplication::focusWidget();
        model.focused = fieldIndexOf(first);
        expect(model.focused == -1, QStringLiteral("a field has the focus at start"));
    }

    // ---- actions -------------------------------------------------------------------------

    /// Puts the focus on an enabled field the way a person does, or keeps it where it is;
    /// `index` names the field, or -1 for any.
    QLineEdit* enterField(int index = -1, bool forceTab = false) {
        if (index < 0 && model.focused >= 0 && dice.percent(40))
            return f->field(model.focused);
        while (index < 0 || !model.fieldEnabled(index))
            index = dice.below(calc::field::count);
        QLineEdit* field = f->field(index);
        if (dice.percent(75) || forceTab) {
            action += QStringLiteral("enter %1 by Tab; ").arg(index);
            field->setFocus(Qt::TabFocusReason);
            if (model.focused != index) {
                model.focused = index;
                model.selectAll();
            }
        } else {
            const int x = dice.between(2, field->width() - 3);
            action += QStringLiteral("click %1 at x %2; ").arg(index).arg(x);
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, field->height() / 2));
            if (model.focused != index) {
                // The click that enters the field keeps its whole text selected.
                model.focused = index;
                model.selectAll();
            } else {
                // In the field with the focus, the caret goes where the toolkit puts it.
                model.cursor = field->cursorPosition();
                model.selectionLength = 0;
                expect(!field->hasSelectedText(), QStringLiteral("a click selected text"));
            }
        }
        return field;
    }

    /// One key into the field with the focus: `edit` does to the model what `press` should
    /// do to the field.
    void key(QLineEdit* field, const std::function<void()>& press,
             const std::function<void()>& edit) {
        model.edited = false;
        edit();
        press();
        ++counts.keys;
        if (model.edited) {
            expectedChanges.emplace_back(model.focused, model.text());
            if (!calc::textIsNumber(model.text().toStdString())) {
                expectedMessages << wrongEntry;
                ++counts.warnings;
            }
            model.writtenByProgram.at(model.focused) = false;
        }
        // After a warning the focus comes back to the field, caret and selection as they were.
        settle([&] { return QApplication::focusWidget() == field; });
        checkStep();
    }

    void typeText() {
        QLineEdit* field = enterField();
        const QString text = typedText(dice, model.focused);
        action += QStringLiteral("type \"%1\"").arg(text);
        typeInto(field, text);
    }

    void typeInto(QLineEdit* field, const QString& text) {
        for (const QChar c : text)
            key(
                field, [&] { typeCharacter(field, c); }, [&] { model.enter(c); });
    }

    /// What a person does before clicking compute: a value into one of the mode's inputs,
    /// most often one that would stop the request.
    void typePlausibleValue() {
        const calc::Mode mode = model.mode();
        const std::array<int, 5> inputs = {
            calc::field::bore, calc::field::temperature, calc::field::gaugePressure,
            calc::field::atmosphericPressure, calc::inputField(mode)};
        std::vector<int> broken;
        for (const int i : inputs) {
            const std::string text = model.texts.at(i).toStdString();
            try {
                if (calc::convertNumber(text) == 0.0 && i == calc::inputField(mode))
                    broken.push_back(i);
            } catch (const arith::CalcError&) {
                broken.push_back(i);
            }
        }
        const int index = !broken.empty() && dice.percent(70)
                              ? broken.at(dice.below(static_cast<int>(broken.size())))
                              : inputs.at(dice.below(5));
        QLineEdit* field = enterField(index, true);
        if (model.selectionLength != model.text().size()) {
            action += QStringLiteral("Ctrl+A; ");
            key(
                field, [&] { QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); },
                [&] { model.selectAll(); });
        }
        const QString text = plausibleValue(dice, index);
        action += QStringLiteral("type \"%1\"").arg(text);
        typeInto(field, text);
    }

    void paste() {
        QLineEdit* field = enterField();
        if (dice.percent(80)) {
            model.clipboard = pastedText(dice, model.focused);
            QApplication::clipboard()->setText(model.clipboard);
        }
        QString shown = model.clipboard.left(60);
        shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
        action += QStringLiteral("paste \"%1\"").arg(shown);
        key(
            field, [&] { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); },
            [&] {
                // A field takes the text up to the first line break.
                const qsizetype end = model.clipboard.indexOf(QRegularExpression("[\r\n]"));
                const QString line = end < 0 ? model.clipboard : model.clipboard.left(end);
                if (!line.isEmpty() || model.selectionLength > 0)
                    model.enter(line);
            });
    }

    void erase() {
        QLineEdit* field = enterField();
        const std::function<void()> backspace = [&] {
            if (model.selectionLength == 0 && model.cursor > 0) {
                model.selectionStart = --model.cursor;
                model.selectionLength = 1;
            }
            model.replaceSelection({});
        };
        const std::function<void()> forwardDelete = [&] {
            if (model.selectionLength == 0 && model.cursor < model.text().size()) {
                model.selectionStart = model.cursor;
                model.selectionLength = 1;
            }
            model.replaceSelection({});
        };
        switch (dice.below(5)) {
            case 0:
            case 1: {
                const int n = dice.between(1, 3);
                action += QStringLiteral("Backspace × %1").arg(n);
                for (int i = 0; i < n; ++i)
                    key(
                        field, [&] { QTest::keyClick(field, Qt::Key_Backspace); }, backspace);
                break;
            }
            case 2:
                action += QStringLiteral("Delete");
                key(
                    field, [&] { QTest::keyClick(field, Qt::Key_Delete); }, forwardDelete);
                break;
            case 3: {
                const bool back = dice.percent(50);
                action +=
                    back ? QStringLiteral("Ctrl+A, Backspace") : QStringLiteral("Ctrl+A, Delete");
                key(
                    field, [&] { QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); },
                    [&] { model.selectAll(); });
                key(
                    field,
                    [&] { QTest::keyClick(field, back ? Qt::Key_Backspace : Qt::Key_Delete); },
                    back ? backspace : forwardDelete);
                break;
            }
            default:
                action += QStringLiteral("Ctrl+X");
                key(
                    field, [&] { QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier); },
                    [&] {
                        if (model.selectionLength > 0) {
                            model.clipboard =
                                model.text().mid(model.selectionStart, model.selectionLength);
                            model.replaceSelection({});
                        }
                    });
        }
    }

    void moveCaret() {
        QLineEdit* field = enterField();
        for (int n = dice.between(1, 3); n > 0; --n) {
            switch (dice.below(6)) {
                case 0:
                    action += QStringLiteral("Home ");
                    key(
                        field, [&] { QTest::keyClick(field, Qt::Key_Home); },
                        [&] { model.cursor = model.selectionLength = 0; });
                    break;
                case 1:
                    action += QStringLiteral("End ");
                    key(
                        field, [&] { QTest::keyClick(field, Qt::Key_End); },
                        [&] {
                            model.cursor = static_cast<int>(model.text().size());
                            model.selectionLength = 0;
                        });
                    break;
                case 2:
                    action += QStringLiteral("Left ");
                    // A selection goes; the caret moves from where it was, not from its start.
                    key(
                        field, [&] { QTest::keyClick(field, Qt::Key_Left); },
                        [&] {
                            if (model.cursor > 0)
                                --model.cursor;
                            model.selectionLength = 0;
                        });
                    break;
                case 3:
                    action += QStringLiteral("Right ");
                    key(
                        field, [&] { QTest::keyClick(field, Qt::Key_Right); },
                        [&] {
                            if (model.cursor < model.text().size())
                                ++model.cursor;
                            model.selectionLength = 0;
                        });
                    break;
                case 4:
                    action += QStringLiteral("Ctrl+C ");
                    key(
                        field, [&] { QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier); },
                        [&] {
                            if (model.selectionLength > 0)
                                model.clipboard =
                                    model.text().mid(model.selectionStart, model.selectionLength);
                        });
                    break;
                default:
                    action += QStringLiteral("Return ");
                    key(
                        field, [&] { QTest::keyClick(field, Qt::Key_Return); }, [] {});
            }
        }
    }

    void tabAround() {
        for (int n = dice.between(1, 3); n > 0; --n) {
            const bool back = dice.percent(30);
            action += back ? QStringLiteral("Shift+Tab ") : QStringLiteral("Tab ");
            QWidget* from = QApplication::focusWidget();
            if (!from)
                from = &f->window;
            QTest::keyClick(from, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* to = QApplication::focusWidget();
            expect(to && to->isEnabled() && to->window() == &f->window,
                   QStringLiteral("Tab left the focus on a disabled control or nowhere"));
            const int index = fieldIndexOf(to);
            const bool entered = index >= 0 && index != model.focused;
            model.focused = index;
            if (entered)
                model.selectAll();
            checkStep();
        }
    }

    void switchMode() {
        const int option = dice.below(2);
        action += QStringLiteral("click Option1_%1").arg(option);
        f->select(f->option(option));
        model.option = option;
        model.focused = -1;
        expect(QApplication::focusWidget() == f->option(option),
               QStringLiteral("the clicked option did not take the focus"));
    }

    void pickCategory() {
        const int row = dice.below(2);
        ui::CategoryList* list = f->list();
        if (dice.percent(70)) {
            action += QStringLiteral("click row %1 of List1").arg(row);
            f->pickCategory(row);
        } else {
            // A plain list would clear a selected row; this one keeps it selected.
            action += QStringLiteral("Ctrl+click row %1 of List1").arg(row);
            list->scrollToItem(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              list->visualItemRect(list->item(row)).center());
        }
        model.category = row;
        model.focused = -1;
    }

    void compute() {
        const calc::Mode mode = model.mode();
        action += mode == calc::Mode::SolveFlow ? QStringLiteral("click Command1 (求流量)")
                                                : QStringLiteral("click Command2 (求差压)");
        // What the calculation does with the same texts and category, without a window.
        RecordingPort port;
        for (int i = 0; i < calc::field::count; ++i)
            port.set(i, model.texts.at(i).toStdString());
        port.category =
            model.category < 0 ? std::string() : categoryTexts.at(model.category).toStdString();
        calc::runCalculation(mode, port);
        expect((port.writes.size() == 4 && port.messages.empty()) ||
                   (port.writes.empty() && port.messages.size() == 1),
               QStringLiteral("the calculation did not end in four writes or one message"));
        for (const auto& [index, text] : port.writes) {
            const QString written = QString::fromStdString(text);
            if (written != model.texts.at(index))
                expectedChanges.emplace_back(index, written);
            model.texts.at(index) = written;
            model.writtenByProgram.at(index) = true;
        }
        for (const std::string& message : port.messages)
            expectedMessages << QString::fromStdString(message);
        if (!port.writes.empty())
            ++counts.results;
        else if (port.messages.front() == calc::guardMessage(mode))
            ++counts.guards;
        else
            ++counts.reports;

        QPushButton* button = f->command(mode == calc::Mode::SolveFlow ? 1 : 2);
        f->click(button);
        model.focused = -1;
        settle([&] { return QApplication::focusWidget() == button; });
    }

    /// The other mode's button, clicked where it is on the window: it must do nothing.
    void clickDisabledButton() {
        QPushButton* button = f->command(model.option == 1 ? 2 : 1);
        action += QStringLiteral("click disabled %1").arg(button->objectName());
        const QPoint at = button->mapTo(&f->window, button->rect().center());
        QTest::mouseClick(f->window.windowHandle(), Qt::LeftButton, {}, at);
        settle([] { return true; });
        const int index = fieldIndexOf(QApplication::focusWidget());
        expect(index == model.focused || (model.focused == -1 && index == -1),
               QStringLiteral("clicking a disabled button moved the focus"));
    }

    // ---- invariants ----------------------------------------------------------------------

    void checkStep() {
        const QStringList messages = f->messages.take();
        expect(messages == expectedMessages,
               QStringLiteral("messages [%1], expected [%2]")
                   .arg(messages.join(" | "), expectedMessages.join(" | ")));
        expect(changes == expectedChanges,
               QStringLiteral("%1 field changes, expected %2 (all or nothing, in order)")
                   .arg(changes.size())
                   .arg(expectedChanges.size()));
        expect(f->messages.faults().isEmpty(), f->messages.faults().join(" | "));
        expectedMessages.clear();
        expectedChanges.clear();
        changes.clear();

        for (int i = 0; i < calc::field::count; ++i) {
            const QString text = f->field(i)->text();
            expect(text == model.texts.at(i),
                   QStringLiteral("field %1 holds \"%2\", expected \"%3\"")
                       .arg(i)
                       .arg(text.left(80), model.texts.at(i).left(80)));
            if (model.writtenByProgram.at(i)) {
                const std::string utf8 = text.toStdString();
                bool converts = true;
                try {
                    (void)calc::convertNumber(utf8);
                } catch (const arith::CalcError&) {
                    converts = false;
                }
                expect(converts && calc::textIsNumber(utf8),
                       QStringLiteral("the program wrote \"%1\" into field %2").arg(text).arg(i));
            }
            expect(f->field(i)->isEnabled() == model.fieldEnabled(i),
                   QStringLiteral("field %1 is %2")
                       .arg(i)
                       .arg(f->field(i)->isEnabled() ? "enabled" : "disabled"));
        }
        const bool solveFlow = model.option == 1;
        expect(f->option(1)->isChecked() == solveFlow && f->option(0)->isChecked() == !solveFlow,
               QStringLiteral("the selected option is not Option1_%1").arg(model.option));
        expect(f->command(1)->isEnabled() == solveFlow && f->command(2)->isEnabled() == !solveFlow,
               QStringLiteral("the compute buttons' enabled state does not match the mode"));
        for (const char* name : {"List1", "Option1_0", "Option1_1", "Command3"})
            expect(f->child(QString::fromLatin1(name))->isEnabled(),
                   QStringLiteral("%1 is disabled").arg(name));
        const std::string category =
            model.category < 0 ? std::string() : categoryTexts.at(model.category).toStdString();
        expect(f->window.selectedCategory() == category,
               QStringLiteral("category \"%1\"")
                   .arg(QString::fromStdString(f->window.selectedCategory())));

        QWidget* focus = QApplication::focusWidget();
        if (model.focused >= 0) {
            QLineEdit* field = f->field(model.focused);
            expect(focus == field,
                   QStringLiteral("the focus is not on field %1 but on %2")
                       .arg(model.focused)
                       .arg(focus ? focus->objectName() : QStringLiteral("nothing")));
            const int start = field->hasSelectedText() ? field->selectionStart() : 0;
            const int length = static_cast<int>(field->selectedText().size());
            expect(field->cursorPosition() == model.cursor && length == model.selectionLength &&
                       (length == 0 || start == model.selectionStart),
                   QStringLiteral("caret %1, selection %2+%3; expected caret %4, selection %5+%6")
                       .arg(field->cursorPosition())
                       .arg(start)
                       .arg(length)
                       .arg(model.cursor)
                       .arg(model.selectionStart)
                       .arg(model.selectionLength));
        } else {
            expect(fieldIndexOf(focus) == -1,
                   QStringLiteral("field %1 took the focus").arg(fieldIndexOf(focus)));
        }
    }

  private slots:
    void randomEvents() {
        // The offscreen platform says this about every message box; thousands of them would
        // drown the report.
        static QtMessageHandler passOn = nullptr;
        passOn = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (!message.contains(QLatin1String("does not support propagateSizeHints")))
                    passOn(type, context, message);
            });
        const auto restore = qScopeGuard([] { qInstallMessageHandler(passOn); });
        const std::uint64_t seed = environmentNumber("STEAMCALC_RANDOM_EVENTS_SEED", defaultSeed);
        const int steps =
            static_cast<int>(environmentNumber("STEAMCALC_RANDOM_EVENTS_STEPS", defaultSteps));
        dice = Dice(seed);
        counts = {};
        startModel();

        for (int step = 0; step <= steps; ++step) {
            action.clear();
            if (step == 0) {
                action = QStringLiteral("the window as it opens");
            } else if (step % episodeLength == 0) {
                action = QStringLiteral("a new window");
                newWindow();
            } else {
                const int roll = dice.below(100);
                if (roll < 14)
                    typePlausibleValue();
                else if (roll < 28)
                    typeText();
                else if (roll < 38)
                    paste();
                else if (roll < 52)
                    erase();
                else if (roll < 59)
                    moveCaret();
                else if (roll < 67)
                    tabAround();
                else if (roll < 75)
                    switchMode();
                else if (roll < 82)
                    pickCategory();
                else if (roll < 97)
                    compute();
                else
                    clickDisabledButton();
            }
            if (step > 0)
                ++counts.steps;
            checkStep();
            if (!fault.isEmpty()) {
                QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3\n  %4")
                                     .arg(seed)
                                     .arg(step)
                                     .arg(action, fault)));
            }
        }
        qInfo(
            "seed %llu: %d steps, %d keys, %d warnings, %d requests with results, %d guard "
            "stops, %d error reports",
            static_cast<unsigned long long>(seed), counts.steps, counts.keys, counts.warnings,
            counts.results, counts.guards, counts.reports);
        // A run that never gets here has stopped exercising the window.
        if (steps >= 1000) {
            QVERIFY(counts.results > 0 && counts.guards > 0 && counts.reports > 0);
            QVERIFY(counts.warnings > 0);
        }
    }
};

QTEST_MAIN(RandomEvents)
#include "random_events_test.moc"
