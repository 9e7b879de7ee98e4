// A field written while one of the compute's own boxes is open (its guard, or an error
// report) is checked once that box has closed, one box at a time, as the writes made while a
// field warning is open are.

#include <QMap>
#include <algorithm>

#include "tests/support/box_open.h"
#include "window_test_case.h"

namespace {
namespace field = calc::field;

using Writes = QList<QPair<int, QString>>;
}  // namespace

class BoxQueue : public WindowTestCase {
    Q_OBJECT
  private slots:
    // The mode is the one whose input the row writes before it presses its compute button.
    void writesWhileAComputeBoxIsOpen_data() {
        QTest::addColumn<Writes>("inputs");  // written by the program before the compute
        QTest::addColumn<Writes>("writes");  // by a screen reader while the compute's box is open
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("focus");  // the field with the focus at the end, or -1
        const Writes noDifferentialPressure = {{field::differentialPressureInput, "0"}};
        const Writes noMassFlow = {{field::massFlowInput, "0"}};
        const Writes negativeDifferentialPressure = {{field::bore, "100"},
                                                     {field::temperature, "250"},
                                                     {field::gaugePressure, "1.0"},
                                                     {field::differentialPressureInput, "-5"}};
        const Writes noBore = {{field::bore, "0"}, {field::massFlowInput, "10"}};
        QTest::newRow("ΔP guard, no number written")
            << noDifferentialPressure << Writes{{field::density, "x"}}
            << QStringList{differentialPressureGuard, wrongEntry} << field::density;
        QTest::newRow("ΔP guard, a number written")
            << noDifferentialPressure << Writes{{field::density, "4.5"}}
            << QStringList{differentialPressureGuard} << -1;
        QTest::newRow("flow guard, two fields in the order they first changed")
            << noMassFlow
            << Writes{{field::velocity, "a"}, {field::bore, "b"}, {field::velocity, "c"}}
            << QStringList{massFlowGuard, wrongEntry, wrongEntry} << field::bore;
        QTest::newRow("invalid operation report, no number written")
            << negativeDifferentialPressure << Writes{{field::density, "y"}}
            << QStringList{invalidOperation, wrongEntry} << field::density;
        QTest::newRow("division report in 求差压, a field emptied")
            << noBore << Writes{{field::temperature, ""}} << QStringList{divisionByZero, wrongEntry}
            << field::temperature;
        QTest::newRow("division report in 求差压, the last write a number")
            << noBore << Writes{{field::temperature, "z"}, {field::temperature, "20"}}
            << QStringList{divisionByZero} << -1;
    }
    void writesWhileAComputeBoxIsOpen() {
        QFETCH(Writes, inputs);
        QFETCH(Writes, writes);
        QFETCH(QStringList, messages);
        QFETCH(int, focus);
        const bool solveFlow = std::none_of(inputs.begin(), inputs.end(), [](const auto& input) {
            return input.first == field::massFlowInput;
        });
        if (!solveFlow)
            f->select(f->option(0));
        for (const auto& [index, text] : inputs)
            f->window.setFieldText(index, text.toStdString());
        QCOMPARE(f->messages.take(), QStringList());
        WhileTheBoxIsOpen burst([&] {
            for (const auto& [index, text] : writes)
                writeByScreenReader(f->field(index), text);
        });
        f->click(f->command(solveFlow ? 1 : 2));
        QCOMPARE(f->messages.take(), messages);
        QCOMPARE(burst.mostOpen, 1);
        QMap<int, QString> last;
        for (const auto& [index, text] : writes)
            last[index] = text;
        for (auto written = last.cbegin(); written != last.cend(); ++written)
            QCOMPARE(f->field(written.key())->text(), written.value());
        if (focus >= 0)
            QTRY_COMPARE(QApplication::focusWidget(), f->field(focus));
    }
};

QTEST_MAIN(BoxQueue)
#include "box_queue_test.moc"
