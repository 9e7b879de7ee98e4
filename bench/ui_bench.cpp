// How long the real window is busy with long texts: a megabyte pasted into a field (which
// keeps its first 32767 characters), until the field's check has run (its warning answered
// where there is one) and until it is painted; one key typed into a field of 32000
// characters; a key held at the end of such a field and Backspace held in a full one, until
// the window is idle again; the memory thirty such pastes keep; a request over a full field;
// a click to painted results. A short paste gives the scale. The window is the program's, on
// the offscreen platform.

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QSet>
#include <QTranslator>
#include <algorithm>
#include <utility>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "recorded_window.h"
#include "ui/application.h"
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
        if (!clock.checked() || field->text() != text.left(field->maxLength()) ||
            messages != (warns ? 1 : 0)) {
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

/// The process's resident memory now, what the allocator holds free given back first, so
/// that what is left is what the program still holds; -1 where /proc/self/statm is not.
qint64 residentBytes() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() < 2 ? -1 : pages.at(1).toLongLong() * 4096;
}

/// Thirty Ctrl+V of a megabyte of zeros over the bore's selected text, each followed by its
/// check; the counter is the resident memory the process holds more after them than before
/// the first (the field's text and the toolkit's undo history of the edits). The history's
/// memory stays with the field once it has grown, so only the first run of a process counts:
/// run it alone, once a process (--benchmark_filter=BM_ThirtyMegabytePastes).
void thirtyPastes(benchmark::State& state) {
    const QString megabyte = megabyteOf(QStringLiteral("0"));
    QApplication::clipboard()->setText(megabyte);
    for (auto _ : state) {
        QLineEdit* field = prepareField(calc::field::bore, QStringLiteral("1"));
        const qint64 before = residentBytes();
        bool pasted = true;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 30 && pasted; ++i) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::processEvents();
            pasted = megabyte.startsWith(field->text()) && field->text().size() > 30000 &&
                     fixture->messages.take().isEmpty();
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        const qint64 after = residentBytes();
        if (!pasted || before < 0) {
            state.SkipWithError("a paste did not land, warned, or no memory figure");
            break;
        }
        state.counters["kept_MiB"] = static_cast<double>(after - before) / 1048576.0;
    }
}

/// A key held in a field that holds `text`, the caret at its end: `presses` auto-repeated
/// presses of `key` and the final release, queued at once, as they pile up while the window is
/// busy, each repeat a release and a press as X11 sends them. Timed from the release being
/// queued to the window idle again: every key handled, its check run, the field painted.
void heldKey(benchmark::State& state, const QString& text, Qt::Key key, int presses) {
    const QString typed = key == Qt::Key_Backspace ? QString() : QKeySequence(key).toString();
    for (auto _ : state) {
        QLineEdit* field = prepareField(calc::field::bore, text);
        field->end(false);
        const qsizetype start = field->text().size();
        const qsizetype expected = key == Qt::Key_Backspace
                                       ? start - presses
                                       : std::min<qsizetype>(start + presses, field->maxLength());
        for (int i = 0; i < presses; ++i) {
            QCoreApplication::postEvent(
                field, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, typed, true));
            QCoreApplication::postEvent(
                field, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, typed, true));
        }
        QCoreApplication::postEvent(
            field, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, typed, false));
        QElapsedTimer timer;
        timer.start();
        while (field->text().size() != expected && timer.elapsed() < 60000)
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
    // A field holds at most 32767 characters: a key after 32000 of them.
    timed(benchmark::RegisterBenchmark("BM_KeyIntoLongField/digits", typeIntoFull,
                                       digits.left(32000), true));
    timed(benchmark::RegisterBenchmark("BM_KeyIntoLongField/zeros", typeIntoFull, zeros.left(32000),
                                       false));

    // 32000 zeros and 60 more stay within the 32767 characters a field holds.
    timed(benchmark::RegisterBenchmark("BM_HeldDigitAfter32000", heldKey, QString(32000, u'0'),
                                       Qt::Key_0, 60));
    timed(benchmark::RegisterBenchmark("BM_HeldBackspaceInFullField", heldKey, QString(32767, u'0'),
                                       Qt::Key_Backspace, 60));
    timed(benchmark::RegisterBenchmark("BM_ThirtyMegabytePastes", thirtyPastes)->Iterations(1));

    const QString overflow = QStringLiteral("错误码2  原因:数值溢出\r\n请输入正确数值!!");
    timed(benchmark::RegisterBenchmark("BM_RequestOverFullField/bore_digits", request,
                                       calc::field::bore, digits, overflow));
    timed(benchmark::RegisterBenchmark("BM_RequestOverFullField/dp_digits", request,
                                       calc::field::differentialPressureInput, digits, overflow));
    timed(benchmark::RegisterBenchmark("BM_RequestOverFullField/dp_zeros", request,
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
