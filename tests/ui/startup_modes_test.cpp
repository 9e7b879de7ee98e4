// Start-up state, the mode switch and exit.

#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>

#include "ui/window_placement.h"
#include "window_test_case.h"

namespace {

namespace field = calc::field;

/// Records every change of the enabled state of the window's controls, in order.
class EnableRecorder : public QObject {
  public:
    // Installed on the application, not on a widget, so it also sees controls of a window that is
    // built later, while that window is still being constructed.
    EnableRecorder() { qApp->installEventFilter(this); }
    ~EnableRecorder() override { qApp->removeEventFilter(this); }
    QStringList changes;

  protected:
    // Qt sends EnabledChange once the new state is in force, so isEnabled() gives the state after
    // the change: "Command1-" means Command1 has just been disabled. Unnamed widgets are left out,
    // and returning false lets the event go on to its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && event->type() == QEvent::EnabledChange && !widget->objectName().isEmpty())
            changes << widget->objectName() + (widget->isEnabled() ? u'+' : u'-');
        return false;
    }
};

// The first three belong to the flow mode, the last three to the differential pressure mode. The
// two lists of flags below are matched to these names by position, so a change of order here must
// be made there too.
const QStringList modeControls = {"Text2_7",  "Text2_8", "Command1",
                                  "Command2", "Text2_5", "Text2_6"};

/// Which of the mode's six controls are enabled, in the order of `modeControls`.
QList<bool> enabledModeControls(const WindowFixture& f) {
    QList<bool> enabled;
    for (const QString& name : modeControls)
        enabled << f.child(name)->isEnabled();
    return enabled;
}

// Expected flags by position in `modeControls`: with option 1 checked, Text2_7, Text2_8 and
// Command1 are enabled and the other three are not. The second list is the exact opposite, for
// option 0.
const QList<bool> solveFlowEnabled = {true, true, true, false, false, false};
const QList<bool> solveDifferentialPressureEnabled = {false, false, false, true, true, true};

}  // namespace

// Drives the main window through the fixture `f` and compares what a user would see: texts,
// checked option, enabled controls, place on the screen and the end of the event loop. Option 1
// (solving for flow) is the state at start, and the mode tests count on it when they work out what
// a click or key should lead to. Slots ending in _data supply the rows for the slot of the same
// name. The placement is tested twice, as plain arithmetic on given rectangles and on the real
// window.
class StartupAndModes : public WindowTestCase {
    Q_OBJECT
  private slots:
    void startupState() {
        QCOMPARE(f->window.windowTitle(),
                 QStringLiteral("STEAM计算") + QString(39, u' ') + QStringLiteral("澄岚"));
        // Comparing whole lists checks the number and order of the fields as well: ten at 0, then
        // the last one at 0.101325.
        QStringList expected = repeated(10, QStringLiteral("0"));
        expected << QStringLiteral("0.101325");
        QCOMPARE(f->fieldTexts(), expected);
        QVERIFY(f->option(1)->isChecked());
        QVERIFY(!f->option(0)->isChecked());
        QCOMPARE(enabledModeControls(*f), solveFlowEnabled);
        // The controls that do not depend on the mode. The name is passed as the message, so a
        // failure tells which one was disabled.
        for (const char* name : {"Text2_0", "Text2_1", "Text2_2", "Text2_3", "Text2_4", "Text2_9",
                                 "Text2_10", "List1", "Option1_0", "Option1_1", "Command3"})
            QVERIFY2(f->child(QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(f->list()->selectedItems().isEmpty());
        QCOMPARE(f->window.selectedCategory(), std::string());
        QCOMPARE(f->list()->count(), 2);
        QCOMPARE(f->list()->item(0)->text(), QStringLiteral("过热"));
        QCOMPARE(f->list()->item(1)->text(), QStringLiteral("饱和"));
    }

    // The load's own enable steps, then each switch: the order of the enabled-state changes.
    void enableOrder() {
        // The old window goes first and the recorder is in place before the new one is built.
        // Assigning over the old fixture would build the new window before destroying the old one
        // and mix the events of both.
        f.reset();
        EnableRecorder recorder;
        f = std::make_unique<WindowFixture>();
        // Widgets start out enabled, so loading reports just the three controls being switched
        // off; the flow mode's controls cause no event.
        QCOMPARE(recorder.changes, QStringList({"Text2_5-", "Text2_6-", "Command2-"}));

        recorder.changes.clear();
        f->select(f->option(0));
        QCOMPARE(recorder.changes, QStringList({"Text2_7-", "Text2_8-", "Command1-", "Command2+",
                                                "Text2_5+", "Text2_6+"}));
        recorder.changes.clear();
        f->select(f->option(1));
        // Not the mirror image of the switch above: Command1 comes on before Command2 goes off,
        // between the two pairs of fields.
        QCOMPARE(recorder.changes, QStringList({"Text2_5-", "Text2_6-", "Command1+", "Command2-",
                                                "Text2_7+", "Text2_8+"}));
        recorder.changes.clear();
        // Choosing the checked option again must change nothing. Enabling a control that is
        // already enabled sends no event, so such a call would not show here.
        f->select(f->option(1));
        QCOMPARE(recorder.changes, QStringList());
    }

    // Option 1 is checked before the first click, so "1" clicks the current choice and "0" makes a
    // real switch.
    void switching_data() {
        QTest::addColumn<QString>("clicks");  // option indices, clicked in turn
        QTest::newRow("to 求差压") << "0";
        QTest::newRow("to 求差压 and back") << "01";
        QTest::newRow("back and forth") << "0101";
        QTest::newRow("ending in 求差压") << "01010";
        QTest::newRow("the selected one again") << "1";
        QTest::newRow("求差压 twice") << "00";
    }
    void switching() {
        QFETCH(QString, clicks);
        // Values unlike those at start, so that a switch which cleared or recalculated a field
        // would show in the comparison at the end.
        f->window.setFieldText(field::differentialPressureResult, "10000.0674");
        f->window.setFieldText(field::massFlowResult, "7.1793");
        f->window.setFieldText(field::density, "4.7510");
        const QStringList texts = f->fieldTexts();
        QSignalSpy toggles0(f->option(0), &QRadioButton::toggled);

        for (QChar c : clicks)
            f->select(f->option(c.digitValue()));

        // The last click alone decides the outcome: "01010" ends in 0, so option 0 is checked and
        // the differential pressure controls are enabled. back() needs a non-empty string, so a
        // row without clicks is not possible.
        const bool last = clicks.back() == u'1';
        QCOMPARE(f->option(1)->isChecked(), last);
        QCOMPARE(f->option(0)->isChecked(), !last);
        QCOMPARE(enabledModeControls(*f),
                 last ? solveFlowEnabled : solveDifferentialPressureEnabled);
        QCOMPARE(f->fieldTexts(), texts);
    }

    void arrowKeysSwitchMode() {
        f->option(1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->option(1), Qt::Key_Up);
        QVERIFY(f->option(0)->isChecked());
        QCOMPARE(enabledModeControls(*f), solveDifferentialPressureEnabled);
        // keyClick sends the key to the widget it is given, so the way back starts from option 0,
        // which the Up key has just selected.
        QTest::keyClick(f->option(0), Qt::Key_Down);
        QVERIFY(f->option(1)->isChecked());
        QCOMPARE(enabledModeControls(*f), solveFlowEnabled);
    }

    // The focus arrives through the event loop after the window is shown, hence the retrying
    // check. Reading the mode earlier could pass before the focus had a chance to change it.
    void showingKeepsTheMode() {
        // The first control in the tab order gets the focus; the mode stays "求流量".
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        QVERIFY(f->option(1)->isChecked());
        QCOMPARE(enabledModeControls(*f), solveFlowEnabled);
    }

    // Where the window first goes, by its frame (title bar and borders), in a screen's
    // available area. Frames of Windows 10 at 100 % (8 px of borders, a 31 px title bar:
    // 785 × 602) and of the offscreen platform (2 px all round: 781 × 575).
    void firstPosition_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("position");
        const QSize windows(785, 602);
        // Half of the free space on each side, rounded down: (1920 - 785) / 2 = 567.5 gives 567,
        // and (1040 - 602) / 2 = 219.
        QTest::newRow("1920×1080 less a 40 px task bar, centred")
            << QRect(0, 0, 1920, 1040) << windows << QPoint(567, 219);
        // The axes are treated separately: across, 15 px are free and 7 go to the left; down, 602
        // does not fit into 560, so the frame starts at the top edge.
        QTest::newRow("800×600 less a task bar: too low, at the top")
            << QRect(0, 0, 800, 560) << windows << QPoint(7, 0);
        QTest::newRow("640×480: too wide and too low, at the top left")
            << QRect(0, 0, 640, 480) << windows << QPoint(0, 0);
        QTest::newRow("1024×600 less a task bar, at the top")
            << QRect(0, 0, 1024, 560) << windows << QPoint(119, 0);
        // 1366×768 at 125 %: 1093 × 582 once the 40 px task bar is off, in the window's units.
        QTest::newRow("1366×768 at 1.25 less a task bar, at the top")
            << QRect(0, 0, 1093, 582) << windows << QPoint(154, 0);
        QTest::newRow("scale 2 on 1920×1080 less a task bar, at the top")
            << QRect(0, 0, 960, 520) << windows << QPoint(87, 0);
        // The area's own origin is added to the half gap: 60 + 217 = 277 and 30 + 196 = 226.
        QTest::newRow("a task bar on the left and at the top")
            << QRect(60, 30, 1220, 994) << windows << QPoint(277, 226);
        // With a negative origin the gap has to be halved before the origin is added: -1280 + 247
        // = -1033. Halving the whole sum with integer division would give -1032.
        QTest::newRow("a second screen to the left, above")
            << QRect(-1280, -200, 1280, 560) << windows << QPoint(-1033, -200);
        QTest::newRow("an exact fit") << QRect(0, 0, 781, 575) << QSize(781, 575) << QPoint(0, 0);
    }
    void firstPosition() {
        QFETCH(QRect, available);
        QFETCH(QSize, frame);
        QFETCH(QPoint, position);
        // The ui:: is needed, since the bare name would find this slot.
        QCOMPARE(ui::firstPosition(available, frame), position);
    }

    // The window as placed on this run's screen: its title bar inside the available area;
    // centred where the frame fits, at the area's edge where it does not. tests/ui/
    // CMakeLists.txt runs this on small and scaled screens, each named by
    // STEAMCALC_EXPECT_SCREEN ("640x480", "1366x768@1.25": device pixels, scale).
    void titleBarOnScreen() {
        const QScreen* screen = f->window.screen();
        const QString expected = qEnvironmentVariable("STEAMCALC_EXPECT_SCREEN");
        if (!expected.isEmpty()) {
            // Qt gives the geometry in scaled units, so it is multiplied back to device pixels and
            // rounded: 1093 × 614 at 1.25 is 1366.25 × 767.5, which becomes 1366x768.
            const QSizeF pixels = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
            const QString actual = QStringLiteral("%1x%2@%3")
                                       .arg(qRound(pixels.width()))
                                       .arg(qRound(pixels.height()))
                                       .arg(screen->devicePixelRatio());
            QCOMPARE(actual, expected.contains(u'@') ? expected : expected + QStringLiteral("@1"));
        }
        const QRect area = screen->availableGeometry();
        const QRect frame = f->window.frameGeometry();
        const QRect client = f->window.geometry();
        QVERIFY2(frame.top() < client.top(), "the platform draws no frame above the window");
        // The strip between the frame's top and the client area's top, over the full width of the
        // frame. The check above makes sure that it has a height.
        const QRect titleBar(frame.left(), frame.top(), frame.width(), client.top() - frame.top());
        const QString where = QStringLiteral("frame %1,%2 %3×%4 in %5,%6 %7×%8")
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .arg(area.x())
                                  .arg(area.y())
                                  .arg(area.width())
                                  .arg(area.height());
        // A frame wider than the area cannot hold its title bar inside it, so then the left edges
        // must meet and the strip must still lie within the area's height.
        QVERIFY2(area.contains(titleBar) ||
                     (frame.width() > area.width() && frame.left() == area.left() &&
                      titleBar.top() >= area.top() && titleBar.bottom() <= area.bottom()),
                 qPrintable(where));
        // Doubling avoids halves: the sum is 0 at the exact centre, and up to 2 allows one pixel
        // either way. A start of 567 for 785 in 1920 gives 1134 + 785 - 1920 = -1 and passes; 566
        // gives -3 and fails.
        const auto placed = [](int start, int length, int areaStart, int areaLength) {
            return length <= areaLength
                       ? std::abs(2 * (start - areaStart) + length - areaLength) <= 2
                       : start == areaStart;
        };
        QVERIFY2(placed(frame.left(), frame.width(), area.left(), area.width()), qPrintable(where));
        QVERIFY2(placed(frame.top(), frame.height(), area.top(), area.height()), qPrintable(where));
    }

    void exit_data() {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Command3") << true;
        QTest::newRow("title bar") << false;
    }
    // Inside the program's event loop, which must end and give 0: a window that is only
    // hidden would leave it running until the time-out.
    void exit() {
        QFETCH(bool, byButton);
        // Queued with no delay, so it fires once exec() below is running; closing the window
        // earlier would leave exec() with nothing to end it.
        QTimer::singleShot(0, &f->window, [this, byButton] {
            if (byButton)
                f->click(f->command(3));
            else
                f->window.close();
        });
        QTimer timeout;
        timeout.setSingleShot(true);
        // Ending with 1 turns a loop that never stops into a failed comparison after ten seconds
        // instead of a hanging test. QApplication:: is needed because a bare exit would mean this
        // slot.
        connect(&timeout, &QTimer::timeout, qApp, [] { QApplication::exit(1); });
        timeout.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        // No question asked and no window left open.
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Hidden top-level widgets may still exist, the fixture's own window among them, so
        // visibility is tested and not an empty list.
        QVERIFY(std::none_of(windows.begin(), windows.end(),
                             [](const QWidget* w) { return w->isVisible(); }));
    }
};

QTEST_MAIN(StartupAndModes)
#include "startup_modes_test.moc"
