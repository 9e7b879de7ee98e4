// The compute buttons, clicked for real, on typed inputs and a picked category.

#include <string_view>

#include "window_test_case.h"
#include "worked_examples.h"

namespace {

namespace field = calc::field;

using Inputs = QList<QPair<int, QString>>;

constexpr int none = -1;  // no category picked
// Positions in the category list, as pickCategory takes them: row 0 reads 过热, row 1 reads 饱和.
// Reordering the list's items would break both values.
constexpr int superheated = 0;
constexpr int saturated = 1;

/// The worked line's inputs and the mode's; the atmospheric pressure keeps its start text.
Inputs workedInputs(int modeField, const QString& modeInput) {
    Inputs inputs;
    for (const worked::Input& input : worked::inputs)
        inputs.append({input.field, QString::fromUtf8(input.text)});
    // The mode's own input goes last, and since the tests type the pairs in list order, it is
    // typed last too.
    inputs.append({modeField, modeInput});
    return inputs;
}

/// A row of workedCases for one of the worked examples.
void workedRow(const char* name, const worked::Example& example) {
    // The mode decides which input field takes example.modeInput: the differential pressure when
    // solving for the flow, the mass flow otherwise.
    const bool solveFlow = example.mode == calc::Mode::SolveFlow;
    int category = none;
    // The string_view makes this a comparison of characters. A category that matches neither text
    // leaves `none`, and the row then runs without a pick.
    if (std::string_view(example.category) == "过热")
        category = superheated;
    else if (std::string_view(example.category) == "饱和")
        category = saturated;
    QStringList results;
    for (const char* text : example.results)
        results.append(QString::fromUtf8(text));
    // The values follow the columns of workedCases_data in order and type: bool, Inputs, int,
    // QStringList. Qt Test checks the types only at run time, so a change there has to be made
    // here too.
    QTest::newRow(name) << solveFlow
                        << workedInputs(
                               solveFlow ? field::differentialPressureInput : field::massFlowInput,
                               QString::fromUtf8(example.modeInput))
                        << category << results;
}

}  // namespace

// Drives whole calculations through the fixture `f`: inputs are typed, a category and a mode
// chosen, a button pressed, and then field texts and recorded messages are compared. The tests
// count on a window in its start state, with 求流量 selected and the results reading "0". Slots
// ending in _data supply the rows for the slot of the same name, which reads them back with
// QFETCH.
class Compute : public WindowTestCase {
    Q_OBJECT

    /// Types the inputs, picks the category, selects the mode by its option and clicks the
    /// mode's compute button.
    void run(bool solveFlow, const Inputs& inputs, int category) {
        // Nothing is selected for 求流量 because the window starts in it. A call with solveFlow true
        // is therefore valid only while option 0 has not been chosen.
        if (!solveFlow)
            f->select(f->option(0));
        for (const auto& [index, text] : inputs)
            f->typeInto(index, text);
        if (category != none)
            f->pickCategory(category);
        // Command 1 computes in 求流量, command 2 in 求差压.
        f->click(f->command(solveFlow ? 1 : 2));
    }

  private slots:
    void workedCases_data() {
        QTest::addColumn<bool>("solveFlow");
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<int>("category");
        QTest::addColumn<QStringList>(
            "results");  // density, velocity, the mode's result, heat flow

        workedRow("A 求流量 过热", worked::A);
        workedRow("B 求流量 饱和", worked::B);
        workedRow("C 求流量 no category", worked::C);
        workedRow("D 求差压 过热", worked::D);
        workedRow("E 求差压 饱和", worked::E);
        workedRow("F 求差压 negative flow", worked::F);
        // The bore keeps its start value 0 here. Density and velocity do not need it, while flow
        // and heat flow come out as 0.0000. The same bore in 求差压 ends in a division by zero, which
        // oneMessage covers.
        QTest::newRow("start values, ΔP 10000")
            << true << Inputs{{field::differentialPressureInput, "10000"}} << none
            << QStringList{"0.9091", "121.3882", "0.0000", "0.0000"};
    }
    void workedCases() {
        QFETCH(bool, solveFlow);
        QFETCH(Inputs, inputs);
        QFETCH(int, category);
        QFETCH(QStringList, results);

        run(solveFlow, inputs, category);

        const int result = solveFlow ? field::massFlowResult : field::differentialPressureResult;
        const int otherResult =
            solveFlow ? field::differentialPressureResult : field::massFlowResult;
        // The four texts stand in the order of the results column. The extra parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        QCOMPARE((QStringList{f->field(field::density)->text(), f->field(field::velocity)->text(),
                              f->field(result)->text(), f->field(field::heatFlow)->text()}),
                 results);
        // A computed zero would read "0.0000", so a plain "0" shows that the other mode's result
        // was not written at all.
        QCOMPARE(f->field(otherResult)->text(), QStringLiteral("0"));
        for (const auto& [index, text] : inputs)
            QCOMPARE(f->field(index)->text(), text);
        QCOMPARE(f->field(field::atmosphericPressure)->text(), QStringLiteral("0.101325"));
    }

    // Each ends in exactly one message and changes no field.
    void oneMessage_data() {
        QTest::addColumn<bool>("solveFlow");
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<int>("warnings");  // field-check warnings while typing the inputs
        QTest::addColumn<QString>("message");

        QTest::newRow("ΔP 0: guard") << true << workedInputs(field::differentialPressureInput, "0")
                                     << 0 << differentialPressureGuard;
        // The guard has to catch zero by value: "0.000" differs from "0" as text but gets the same
        // message.
        QTest::newRow("ΔP 0.000: guard")
            << true << workedInputs(field::differentialPressureInput, "0.000") << 0
            << differentialPressureGuard;
        QTest::newRow("flow 0: guard")
            << false << workedInputs(field::massFlowInput, "0") << 0 << massFlowGuard;
        // Each keystroke is checked, so "5a", "5ab" and "5abc" warn once each, which makes 3. The
        // worked inputs typed before add none.
        QTest::newRow("ΔP 5abc") << true << workedInputs(field::differentialPressureInput, "5abc")
                                 << 3 << notANumber;
        QTest::newRow("temperature 25x")
            << true
            << Inputs{{field::temperature, "25x"}, {field::differentialPressureInput, "10000"}} << 1
            << notANumber;
        // The prefixes "1e", "1e4" and "1e40" pass the field check. Only the full 1e400 exceeds
        // the range of a double, hence one warning, and the press then reports the overflow.
        QTest::newRow("bore 1e400")
            << true << Inputs{{field::bore, "1e400"}, {field::differentialPressureInput, "10000"}}
            << 1 << overflow;
        // No bore is typed, so its start value 0 is what the calculation divides by.
        QTest::newRow("bore 0 in 求差压")
            << false << Inputs{{field::massFlowInput, "10"}} << 0 << divisionByZero;
        // The gauge pressure cancels the atmospheric start text: -0.101325 + 0.101325 = 0.
        QTest::newRow("absolute pressure 0") << true
                                             << Inputs{{field::gaugePressure, "-0.101325"},
                                                       {field::differentialPressureInput, "10000"}}
                                             << 0 << divisionByZero;
        // A negative number passes both the field check and the zero guard, and fails only inside
        // the calculation.
        QTest::newRow("negative ΔP") << true << workedInputs(field::differentialPressureInput, "-5")
                                     << 0 << invalidOperation;
    }
    void oneMessage() {
        QFETCH(bool, solveFlow);
        QFETCH(Inputs, inputs);
        QFETCH(int, warnings);
        QFETCH(QString, message);

        // The steps of run are repeated here because the typing warnings have to be taken, and the
        // field texts saved, between the last input and the click.
        if (!solveFlow)
            f->select(f->option(0));
        for (const auto& [index, text] : inputs)
            f->typeInto(index, text);
        f->pickCategory(superheated);
        QCOMPARE(f->messages.take(), repeated(warnings, wrongEntry));
        const QStringList before = f->fieldTexts();

        f->click(f->command(solveFlow ? 1 : 2));

        QCOMPARE(f->messages.take(), QStringList{message});
        // Calculations that fail halfway are covered too: a density or velocity already worked out
        // must not reach the fields.
        QCOMPARE(f->fieldTexts(), before);
    }

    void emptyFieldFailsItsConversion() {
        f->empty(field::gaugePressure);
        QCOMPARE(f->messages.take(), QStringList{wrongEntry});
        f->typeInto(field::differentialPressureInput, "10000");
        f->click(f->command(1));
        // An empty text does not count as 0; it gets the same message as letters do.
        QCOMPARE(f->messages.take(), QStringList{notANumber});
    }

    void failedRequestKeepsEarlierResults() {
        run(true, workedInputs(field::differentialPressureInput, "10000"), superheated);
        f->select(f->option(0));
        // The flow guard stops zero only. A flow of -10 is computed and gives the positive
        // 19401.6526 checked below.
        f->typeInto(field::massFlowInput, "-10");
        f->click(f->command(2));
        const QStringList afterBoth = f->fieldTexts();
        // Index 2 is the mode's own result, after density and velocity. It has to survive both the
        // change of mode and the other mode's calculation.
        QCOMPARE(afterBoth.at(field::massFlowResult), QString::fromUtf8(worked::A.results[2]));
        QCOMPARE(afterBoth.at(field::differentialPressureResult), QStringLiteral("19401.6526"));

        f->typeInto(field::bore, "0");  // bore 0 fails in 求差压
        f->click(f->command(2));
        QCOMPARE(f->messages.take(), QStringList{divisionByZero});
        // The typed bore is the one difference allowed; the results of both earlier calculations
        // stay.
        QStringList expected = afterBoth;
        expected[field::bore] = QStringLiteral("0");
        QCOMPARE(f->fieldTexts(), expected);
    }

    void keyboardPicksTheCategory() {
        f->list()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->list(), Qt::Key_Down);
        QTest::keyClick(f->list(), Qt::Key_Down);
        QCOMPARE(f->window.selectedCategory(), std::string("饱和"));
        QTest::keyClick(f->list(), Qt::Key_Up);
        QCOMPARE(f->window.selectedCategory(), std::string("过热"));
        // Ctrl+Space and Ctrl+click would clear a plain list's selection; this one keeps it.
        QTest::keyClick(f->list(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(f->window.selectedCategory(), std::string("过热"));
        // Item views take mouse events on their viewport, and visualItemRect is in its
        // coordinates. Item 0 is the selected row, so a toggling click would clear it.
        QTest::mouseClick(f->list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          f->list()->visualItemRect(f->list()->item(0)).center());
        QCOMPARE(f->window.selectedCategory(), std::string("过热"));
    }

    // A result longer than its field is shown from its first character: a hidden minus sign
    // or leading digit would turn an absurd result into a plausible one.
    void longResultsShowFromTheirStart_data() {
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("start");
        // The area of a 5 mm bore is 1/400 of that of the 100 mm one, which makes the velocity
        // long enough to overrun its field.
        QTest::newRow("velocity of −80 t/h through a 5 mm bore")
            << Inputs{{field::bore, "5"},
                      {field::temperature, "250"},
                      {field::gaugePressure, "1.0"},
                      {field::massFlowInput, "-80"}}
            << field::velocity << "-236676.0417";
        // The differential pressure grows with the square of the flow: 8 times the 10 t/h of
        // failedRequestKeepsEarlierResults gives 64 × 19401.6526, about 1241705.77.
        QTest::newRow("ΔP of 80 t/h through 100 mm")
            << workedInputs(field::massFlowInput, "80") << field::differentialPressureResult
            << "1241705.7666";
    }
    void longResultsShowFromTheirStart() {
        QFETCH(Inputs, inputs);
        QFETCH(int, index);
        QFETCH(QString, start);
        run(false, inputs, superheated);
        QVERIFY2(f->field(index)->text().startsWith(start), qPrintable(f->field(index)->text()));
        // A precondition of the checks below: a text that fits its field is never scrolled and
        // would prove nothing.
        QVERIFY(QFontMetrics(f->field(index)->font()).horizontalAdvance(f->field(index)->text()) >
                f->field(index)->width());
        // These are the four fields 求差压 writes; the flow result is left out because this mode does
        // not touch it.
        for (const int written : {field::density, field::velocity,
                                  field::differentialPressureResult, field::heatFlow}) {
            QLineEdit* field = f->field(written);
            (void)field->grab();  // lays the text out as it is shown
            // QLineEdit's setText leaves the caret at the end, so position 0 means it was moved
            // back after the result was written.
            QCOMPARE(field->cursorPosition(), 0);
            // The caret before the first character is at the field's left, inside border and
            // margin: the text is not scrolled.
            const int caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            QVERIFY2(caret < 8, qPrintable(QStringLiteral("field %1: the text is shown from x %2")
                                               .arg(written)
                                               .arg(caret)));
        }
    }

    // Enter and the keypad's Enter press a focused picture button, as on Windows; Space too.
    void keysPressAFocusedButton_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
        // The row's stream operator takes its type from the value, so the bare enumerator would
        // not match the KeyboardModifiers column.
        QTest::newRow("the keypad's Enter")
            << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
    }
    void keysPressAFocusedButton() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        for (const auto& [index, text] : workedInputs(field::differentialPressureInput, "10000"))
            f->typeInto(index, text);
        f->pickCategory(superheated);
        f->command(1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->command(1), key, modifiers);
        QCOMPARE(f->field(field::massFlowResult)->text(), QString::fromUtf8(worked::A.results[2]));

        // Command 3 closes the window, so it has to be pressed last.
        f->command(3)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->command(3), key, modifiers);
        QVERIFY(!f->window.isVisible());
    }

    void disabledButtonIgnoresClicks() {
        f->typeInto(field::massFlowInput, "10");
        f->click(f->command(2));  // 求差压's button, disabled in 求流量
        QCOMPARE(f->field(field::differentialPressureResult)->text(), QStringLiteral("0"));
        // Both modes write the density, so its unchanged "0" shows that neither calculation ran.
        QCOMPARE(f->field(field::density)->text(), QStringLiteral("0"));
    }
};

// Supplies main with the QApplication that widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(Compute)
#include "compute_test.moc"
