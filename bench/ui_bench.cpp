// How long the real window is busy with a megabyte: pasted into a field, until the field's
// check has run (its warning answered where there is one) and until it is painted; one key
// typed into a field that holds a megabyte; a key held in a field of 1 MB or 10 MB until the
// window is idle again; a request over such a field. A short paste gives the scale. The window
// is the program's, on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSet>
#include <utility>
#include <vector>

#include "tests/ui/window_fixture.h"
#include "worked_examples.h"

namespace {

WindowFixture* fixture = nullptr;
constexpr qsizetype megabyte = qsizetype(1) << 20;

QString megabyteOf(const QString& piece) {
    QString text;
    text.reserve(megabyte + piece.size());
    while (text.size() < megabyte)
        text += piece;
    text.truncate(megabyte);
    return text;
}

/// Wall time from the start of a step to the end of the first change check it runs: the
/// window's own check is connected first, so this clock's slot runs right after it.
class CheckClock : public QObject {
  public:
    explicit CheckClock(QLineEdit* field) {
        connect(field, &QLineEdit::textChanged, this, [this] {
            if (checked_ < 0)
                checked_ = timer_.nsecsElapsed();
        });
    }
    void start() {
        checked_ = -1;
        timer_.start();
    }
    bool checked() const { return checked_ >= 0; }
    double toCheck() const { return static_cast<double>(checked_) * 1e-9; }
    double toNow() const { return static_cast<double>(timer_.nsecsElapsed()) * 1e-9; }

  private:
    QElapsedTimer timer_;
    qint64 checked_ = -1;
};

/// Writes `text` into a field as the program does and enters the field, so its text is
/// selected; none of this is timed. The write also empties the field's undo history.
QLineEdit* prepareField(int index, const QString& text) {
    fixture->window.setFieldText(index, text.toStdString());
    QLineEdit* field = fixture->field(index);
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QCoreApplication::processEvents();
    fixture->messages.take();
    return field;
}

/// The worked superheated request's inputs but the gauge pressure: bore 100 mm, 250 ℃,
/// 10000 Pa. The gauge is left as it is, for the click benchmark takes it in turns.
void prepareWorkedInputs() {
    for (const worked::Input& input : worked::inputs) {
        if (input.field != calc::field::gaugePressure)
            prepareField(input.field, QString::fromUtf8(input.text));
    }
    prepareField(calc::field::differentialPressureInput, QString::fromUtf8(worked::A.modeInput));
}

/// Ctrl+V of `text` over the bore's selected text, timed to the end of the check, or with
/// `paint` to the end of painting the field.
void paste(benchmark::State& state, const QString& text, bool warns, bool paint) {
    QApplication::clipboard()->setText(text);
    CheckClock clock(fixture->field(calc::field::bore));
    for (auto _ : state) {
        QLineEdit* field = prepareField(calc::field::bore, QStringLiteral("1"));
        clock.start();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        if (paint)
            field->repaint();
        state.SetIterationTime(paint ? clock.toNow() : clock.toCheck());
        const auto messages = fixture->messages.take().size();
        if (!clock.checked() || field->text() != text || messages != (warns ? 1 : 0)) {
            state.SkipWithError("the field did not take the text, or warned wrongly");
            break;
        }
    }
}

/// One digit typed at the end of a field that holds `text`, to the end of its check.
void typeIntoFull(benchmark::State& state, const QString& text, bool warns) {
    QLineEdit* field = prepareField(calc::field::bore, text);
    CheckClock clock(field);
    for (auto _ : state) {
        field->end(false);
        clock.start();
        QTest::keyClick(field, Qt::Key_5);
        state.SetIterationTime(clock.toCheck());
        const auto messages = fixture->messages.take().size();
        QTest::keyClick(field, Qt::Key_Backspace);
        fixture->messages.take();
        if (!clock.checked() || messages != (warns ? 1 : 0)) {
            state.SkipWithError("the key was not checked as expected");
            break;
        }
    }
}

/// Paint events of some widgets since the last reset.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(std::vector<QWidget*> widgets) : widgets_(std::move(widgets)) {
        for (QWidget* w : widgets_)
            w->installEventFilter(this);
    }
    ~PaintWatch() override {
        for (QWidget* w : widgets_)
            w->removeEventFilter(this);
    }
    void reset() { painted_.clear(); }
    bool allPainted() const { return static_cast<std::size_t>(painted_.size()) == widgets_.size(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted_.insert(watched);
        return false;
    }

  private:
    std::vector<QWidget*> widgets_;
    QSet<QObject*> painted_;
};

/// A click on the compute button of "求流量" with the worked inputs, from the press to the end
/// of the request (four fields written, their checks run) or, with `paint`, to the end of the
/// event-loop pass that has painted all four result fields. The gauge pressure takes turns
/// between 1.0 and 1.1 MPa, so that every result changes and must be painted again.
void computeClick(benchmark::State& state, bool paint) {
    prepareWorkedInputs();
    const int results[] = {calc::field::density, calc::field::velocity, calc::field::massFlowResult,
                           calc::field::heatFlow};
    std::vector<QWidget*> resultFields;
    for (int i : results)
        resultFields.push_back(fixture->field(i));
    PaintWatch watch(resultFields);
    QPushButton* button = fixture->command(1);
    QLineEdit* gauge = fixture->field(calc::field::gaugePressure);
    for (auto _ : state) {
        fixture->window.setFieldText(calc::field::gaugePressure,
                                     gauge->text() == QLatin1String("1.0") ? "1.1" : "1.0");
        QCoreApplication::processEvents();  // nothing left to paint
        const QString before = fixture->field(calc::field::massFlowResult)->text();
        watch.reset();
        QElapsedTimer timer;
        timer.start();
        fixture->click(button);
        while (paint && !watch.allPainted() && timer.elapsed() < 1000)
            QCoreApplication::processEvents();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        if ((paint && !watch.allPainted()) || !fixture->messages.take().isEmpty() ||
            fixture->field(calc::field::massFlowResult)->text() == before) {
            state.SkipWithError("the request showed a message, or its results were not painted");
            break;
        }
    }
}

/// A click on the compute button of "求流量" with `text` in `index` and the worked inputs
/// elsewhere, to the end of the request, its one message answered.
void request(benchmark::State& state, int index, const QString& text, const QString& message) {
    prepareWorkedInputs();
    prepareField(calc::field::gaugePressure, QStringLiteral("1.0"));
    prepareField(index, text);
    QPushButton* button = fixture->command(1);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        fixture->click(button);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        if (fixture->messages.take() != QStringList{message}) {
            state.SkipWithError("the request did not end in the expected message");
            break;
        }
    }
}

/// A key held in a field that holds `text`, the caret at its end: `presses` auto-repeated
/// presses of 0 and the final release, queued at once, as they pile up while the window is busy.
/// Timed from the release being queued to the window idle again: every key in the text, its
/// check run, the field painted. With `repeat` false the presses are plain ones, each its own
/// change, as the window handled held keys before it merged them.
void heldKey(benchmark::State& state, const QString& text, int presses, bool repeat) {
    const qsizetype expected = text.size() + presses;
    for (auto _ : state) {
        QLineEdit* field = prepareField(calc::field::bore, text);
        field->end(false);
        const QString zero = QStringLiteral("0");
        // As X11 sends a repeat without detectable repeat: a release and a press.
        for (int i = 0; i < presses; ++i) {
            QCoreApplication::postEvent(
                field, new QKeyEvent(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, zero, repeat));
            QCoreApplication::postEvent(
                field, new QKeyEvent(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, zero, repeat));
        }
        QCoreApplication::postEvent(
            field, new QKeyEvent(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, zero, repeat));
        QElapsedTimer timer;
        timer.start();
        while (field->text().size() < expected)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();  // the field's repaint
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        if (field->text().size() != expected || !fixture->messages.take().isEmpty()) {
            state.SkipWithError("the keys did not all arrive, or warned");
            break;
        }
    }
}

void registerAll() {
    const QString digits = megabyteOf(QStringLiteral("9"));
    const QString zeros = megabyteOf(QStringLiteral("0"));
    const QString text = megabyteOf(QStringLiteral("12 过热 abc 饱和 3.5e+ "));
    const auto timed = [](benchmark::internal::Benchmark* b) {
        b->UseManualTime()->Unit(benchmark::kMillisecond);
    };
    timed(benchmark::RegisterBenchmark("BM_PasteShortNumber", paste, QStringLiteral("250.5"), false,
                                       false));
    timed(benchmark::RegisterBenchmark("BM_PasteMegabyte/digits", paste, digits, true, false));
    timed(benchmark::RegisterBenchmark("BM_PasteMegabyte/zeros", paste, zeros, false, false));
    timed(benchmark::RegisterBenchmark("BM_PasteMegabyte/text", paste, text, true, false));
    timed(
        benchmark::RegisterBenchmark("BM_PasteMegabyteAndPaint/digits", paste, digits, true, true));
    timed(benchmark::RegisterBenchmark("BM_PasteMegabyteAndPaint/text", paste, text, true, true));
    timed(benchmark::RegisterBenchmark("BM_KeyIntoMegabyte/digits", typeIntoFull, digits, true));
    timed(benchmark::RegisterBenchmark("BM_KeyIntoMegabyte/zeros", typeIntoFull, zeros, false));

    const QString tenMegabytes = QString(10 * megabyte, u'0');
    timed(benchmark::RegisterBenchmark("BM_HeldKey/1MB", heldKey, zeros, 60, true));
    timed(benchmark::RegisterBenchmark("BM_HeldKey/10MB", heldKey, tenMegabytes, 60, true));
    timed(benchmark::RegisterBenchmark("BM_HeldKeyUnmerged/1MB", heldKey, zeros, 60, false)
              ->Iterations(2));

    const QString overflow = QStringLiteral("错误码2  原因:数值溢出\r\n请输入正确数值!!");
    timed(benchmark::RegisterBenchmark("BM_RequestOverMegabyte/bore_digits", request,
                                       calc::field::bore, digits, overflow));
    timed(benchmark::RegisterBenchmark("BM_RequestOverMegabyte/dp_digits", request,
                                       calc::field::differentialPressureInput, digits, overflow));
    timed(benchmark::RegisterBenchmark("BM_RequestOverMegabyte/dp_zeros", request,
                                       calc::field::differentialPressureInput, zeros,
                                       QStringLiteral("请输入差压值!")));

    const auto timedMicro = [](benchmark::internal::Benchmark* b) {
        b->UseManualTime()->Unit(benchmark::kMicrosecond);
    };
    timedMicro(benchmark::RegisterBenchmark("BM_ComputeClick", computeClick, false));
    timedMicro(benchmark::RegisterBenchmark("BM_ComputeClickAndPaint", computeClick, true));
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says this about every message box.
    static QtMessageHandler passOn = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.contains(QLatin1String("does not support propagateSizeHints")))
                passOn(type, context, message);
        });
    QApplication app(argc, argv);
    QTranslator translator;
    ui::prepareApplication(app, translator);
    WindowFixture window;
    fixture = &window;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
