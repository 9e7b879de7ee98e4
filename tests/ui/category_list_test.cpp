// The one-row category list: the toolkit's list widget, whose selection the window reads as the
// category, with the few changes the window needs (a selection once made stays, a drag does
// not select).

#include <QAccessible>
#include <QMap>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <random>

#include "tests/support/contrast.h"
#include "ui/qt_compat.h"
#include "window_test_case.h"

namespace {

namespace field = calc::field;

int selectedRow(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

void turnWheel(QListWidget& list, int delta) {
    QWidget* viewport = list.viewport();
    QWheelEvent wheel(QPointF(5, 5), ui::qt::mapToGlobal(*viewport, QPointF(5, 5)), {},
                      QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

/// The row shown, as drawn: how many of its pixels have each colour. The outermost pixel of
/// each side is left out, where the focus frame is.
QMap<QRgb, int> rowPixels(ui::CategoryList& list) {
    const QImage image = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QMap<QRgb, int> count;
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x)
            ++count[image.pixel(x, y) | 0xff000000u];
    }
    return count;
}

/// The outermost ring of the shown row as drawn, clockwise from its top left corner: the
/// pixels that the row's focus frame covers.
QList<QColor> ringPixels(ui::CategoryList& list) {
    const QImage image = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect row = list.visualItemRect(list.itemAt(1, 1));
    QList<QPoint> ring;
    for (int x = row.left(); x < row.right(); ++x)
        ring << QPoint(x, row.top());
    for (int y = row.top(); y < row.bottom(); ++y)
        ring << QPoint(row.right(), y);
    for (int x = row.right(); x > row.left(); --x)
        ring << QPoint(x, row.bottom());
    for (int y = row.bottom(); y > row.top(); --y)
        ring << QPoint(row.left(), y);
    QList<QColor> colours;
    for (const QPoint at : ring)
        colours << QColor::fromRgb(image.pixel(at));
    return colours;
}

}  // namespace

class CategoryListTest : public WindowTestCase {
    Q_OBJECT

    /// The focus given to the list by Tab, then left there ("list"), given to a field
    /// ("away"), or to another window ("window"): `other`, shown and activated.
    bool focusFromTheList(const QString& where, QWidget& other) {
        f->list()->setFocus(Qt::TabFocusReason);
        if (where == u"away") {
            f->field(field::atmosphericPressure)->setFocus(Qt::TabFocusReason);
        } else if (where == u"window") {
            other.setGeometry(0, 0, 100, 100);
            other.show();
            other.activateWindow();
            return QTest::qWaitForWindowActive(&other) && !f->window.isActiveWindow();
        }
        return true;
    }

  private slots:
    // Steps on the window's list, then the selected row, the row shown and the category the
    // window hands to the calculation ("" is no pick: superheated).
    void steps_data() {
        QTest::addColumn<QString>("steps");  // 0/1: click that row (scrolled to first),
                                             // c: Ctrl+click the row shown, s: select row 0 by
                                             // the program, t/m: focus in by Tab/by mouse,
                                             // d/u: Down/Up, _: Space, S: Ctrl+Space,
                                             // b: the scroll bar's lower arrow, w: wheel down,
                                             // g: press on the row's last pixel, drag a pixel down,
                                             // a: a screen reader's select action on row 1
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("category");
        QTest::newRow("as it opens") << "" << -1 << 0 << "";
        QTest::newRow("a click picks") << "1" << 1 << 1 << "饱和";
        QTest::newRow("Ctrl+click on the picked row keeps it") << "0c" << 0 << 0 << "过热";
        QTest::newRow("Ctrl+Space on the picked row keeps it") << "td_S" << 1 << 1 << "饱和";
        QTest::newRow("Space with no row marked keeps the pick") << "sm_" << 0 << 0 << "过热";
        QTest::newRow("Space with no row marked, nothing picked") << "m_" << -1 << 0 << "";
        QTest::newRow("Tab marks the first row without picking it") << "t" << -1 << 0 << "";
        QTest::newRow("Down from the entry picks the second") << "td" << 1 << 1 << "饱和";
        // The focus row and the row shown stay on the first while the second is selected.
        QTest::newRow("a screen reader picks the second after Tab") << "ta" << 1 << 0 << "饱和";
        QTest::newRow("the scroll bar shows the other row, picks none") << "b" << -1 << 1 << "";
        QTest::newRow("the wheel shows the other row, picks none") << "w" << -1 << 1 << "";
        QTest::newRow("scrolled away from the pick, it stays") << "0b" << 0 << 1 << "过热";
        QTest::newRow("a drag of a pixel out of the row") << "g" << 0 << 0 << "过热";
    }
    void steps() {
        QFETCH(QString, steps);
        QFETCH(int, selected);
        QFETCH(int, shown);
        QFETCH(QString, category);
        ui::CategoryList* list = f->list();
        QWidget* viewport = list->viewport();
        QScrollBar* bar = list->verticalScrollBar();
        for (const QChar step : steps) {
            switch (step.unicode()) {
                case u'0':
                case u'1':
                    f->pickCategory(step.digitValue());
                    break;
                case u'c':
                    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier,
                                      viewport->rect().center());
                    break;
                case u's':
                    list->item(0)->setSelected(true);
                    break;
                case u't':
                    list->setFocus(Qt::TabFocusReason);
                    break;
                case u'm':
                    list->setFocus(Qt::MouseFocusReason);
                    break;
                case u'd':
                    QTest::keyClick(list, Qt::Key_Down);
                    break;
                case u'u':
                    QTest::keyClick(list, Qt::Key_Up);
                    break;
                case u'_':
                    QTest::keyClick(list, Qt::Key_Space);
                    break;
                case u'S':
                    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
                    break;
                case u'b':
                    QTest::mouseClick(bar, Qt::LeftButton, {},
                                      QPoint(bar->width() / 2, bar->height() - 3));
                    break;
                case u'w':
                    turnWheel(*list, -120);
                    break;
                case u'a':
                    QAccessible::queryAccessibleInterface(list)
                        ->child(1)
                        ->actionInterface()
                        ->doAction(QAccessibleActionInterface::toggleAction());
                    break;
                case u'g': {
                    const QPoint from(viewport->width() / 2, viewport->height() - 1);
                    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
                    QMouseEvent move(QEvent::MouseMove, from + QPoint(0, 1),
                                     viewport->mapToGlobal(from + QPoint(0, 1)), Qt::NoButton,
                                     Qt::LeftButton, {});
                    QApplication::sendEvent(viewport, &move);
                    QTest::qWait(100);  // time for a scroll the drag might start
                    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(0, 1));
                    break;
                }
            }
        }
        QCOMPARE(selectedRow(*list), selected);
        QCOMPARE(bar->value(), shown);
        QCOMPARE(QString::fromStdString(f->window.selectedCategory()), category);
    }

    // The picked row as drawn, with the list focused or not and the window active or not:
    // the active highlight and its text, or the style's own where the highlight has less than
    // 3:1 against the list's white. On the offscreen platform the palette and the style's own
    // are Fusion's: highlight #308cc6 (3.69:1 against white), highlighted text white.
    void pickedRowColours_data() {
        QTest::addColumn<QString>("desktop");  // highlight/text/inactive highlight set, or ""
        QTest::addColumn<bool>("picked");      // 过热 picked by a click, or nothing picked
        QTest::addColumn<QString>("focus");    // list, away (on a field), window (another one)
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("text");
        const QString fusion = QStringLiteral("#308cc6"), white = QStringLiteral("#ffffff"),
                      green = QStringLiteral("#004000");
        // A desktop whose inactive highlight is the grey 242 that Qt's Windows Vista style
        // showed once the focus left, 1.12:1 against white.
        const QString greyWhenAway = QStringLiteral("#308cc6/#ffffff/#f2f2f2");
        QTest::newRow("nothing picked, focused") << "" << false << "list" << white << green;
        QTest::newRow("nothing picked, away") << "" << false << "away" << white << green;
        QTest::newRow("过热 picked, focused") << "" << true << "list" << fusion << white;
        QTest::newRow("过热 picked, away") << "" << true << "away" << fusion << white;
        QTest::newRow("过热 picked, another window active")
            << "" << true << "window" << fusion << white;
        QTest::newRow("grey inactive highlight, away")
            << greyWhenAway << true << "away" << fusion << white;
        QTest::newRow("grey inactive highlight, another window")
            << greyWhenAway << true << "window" << fusion << white;
        // Below 3:1 the style's own pair: the themed light blue 125,189,252 has 1.99:1.
        QTest::newRow("faint highlight falls back")
            << "#7dbdfc/#000000/#7dbdfc" << true << "list" << fusion << white;
        QTest::newRow("faint highlight falls back, away")
            << "#7dbdfc/#000000/#7dbdfc" << true << "away" << fusion << white;
        // A desktop's own strong highlight stays (dark red: 10.95:1).
        QTest::newRow("dark red highlight kept") << "#800000/#ffff00/#c0c0c0" << true << "away"
                                                 << "#800000"
                                                 << "#ffff00";
    }
    void pickedRowColours() {
        QFETCH(QString, desktop);
        QFETCH(bool, picked);
        QFETCH(QString, focus);
        QFETCH(QString, background);
        QFETCH(QString, text);
        ui::CategoryList* list = f->list();
        if (!desktop.isEmpty()) {
            const QStringList colours = desktop.split(u'/');
            QPalette palette = list->palette();
            palette.setColor(QPalette::Active, QPalette::Highlight, QColor(colours[0]));
            palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(colours[1]));
            palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(colours[2]));
            palette.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(colours[1]));
            list->setPalette(palette);
        }
        if (picked)
            f->pickCategory(0);
        QWidget other;
        QVERIFY(focusFromTheList(focus, other));
        QCOMPARE(list->hasFocus(), focus == u"list");
        QCOMPARE(list->verticalScrollBar()->value(), 0);  // the row of 过热 shown
        const QMap<QRgb, int> pixels = rowPixels(*list);
        int total = 0;
        for (const int n : pixels)
            total += n;
        // The background is most of the row; the text is drawn in its own colour, antialiased.
        const QColor drawn = QColor::fromRgb(
            std::max_element(pixels.keyValueBegin(), pixels.keyValueEnd(),
                             [](const auto& a, const auto& b) { return a.second < b.second; })
                ->first);
        QCOMPARE(drawn.name(), background);
        QVERIFY2(pixels.value(drawn.rgb()) * 10 > total * 7,
                 qPrintable(QStringLiteral("%1 of %2").arg(pixels.value(drawn.rgb())).arg(total)));
        QVERIFY2(
            pixels.value(QColor(text).rgb()) >= 20,
            qPrintable(
                QStringLiteral("%1 pixels of %2").arg(pixels.value(QColor(text).rgb())).arg(text)));
        // "Nothing picked" and "过热 picked" tell apart by at least 3:1.
        const double apart = support::contrastRatio(drawn, QColor(0xff, 0xff, 0xff));
        if (picked)
            QVERIFY2(apart >= 3, qPrintable(QString::number(apart)));
    }

    // The focus row in Windows' dotted frame while the list has the focus: every other pixel
    // of the row's outermost ring in the inverse of the row's background, and without the
    // focus the ring all background. On the offscreen platform the highlight is Fusion's
    // #308cc6, its inverse #cf7339.
    void focusFrame_data() {
        QTest::addColumn<int>("picked");     // the row picked by a click, or -1
        QTest::addColumn<QString>("focus");  // list (by Tab), away (on a field), window
        QTest::addColumn<QString>("background");
        QTest::addColumn<bool>("framed");
        const QString white = QStringLiteral("#ffffff"), fusion = QStringLiteral("#308cc6");
        QTest::newRow("Tab marks the first row") << -1 << "list" << white << true;
        QTest::newRow("过热 picked, focused") << 0 << "list" << fusion << true;
        QTest::newRow("饱和 picked, focused") << 1 << "list" << fusion << true;
        QTest::newRow("nothing picked, away") << -1 << "away" << white << false;
        QTest::newRow("过热 picked, away") << 0 << "away" << fusion << false;
        QTest::newRow("过热 picked, another window active") << 0 << "window" << fusion << false;
    }
    void focusFrame() {
        QFETCH(int, picked);
        QFETCH(QString, focus);
        QFETCH(QString, background);
        QFETCH(bool, framed);
        ui::CategoryList* list = f->list();
        if (picked >= 0)
            f->pickCategory(picked);
        QWidget other;
        QVERIFY(focusFromTheList(focus, other));
        QCOMPARE(list->hasFocus(), focus == u"list");
        QCOMPARE(list->itemAt(1, 1), list->item(std::max(picked, 0)));
        QCOMPARE(list->currentItem(), list->itemAt(1, 1));
        const QColor base(background);
        const QColor inverse(base.red() ^ 0xff, base.green() ^ 0xff, base.blue() ^ 0xff);
        const QList<QColor> ring = ringPixels(*list);
        for (int i = 0; i < ring.size(); ++i) {
            const QString at = QStringLiteral("ring pixel %1 of %2: %3")
                                   .arg(i)
                                   .arg(ring.size())
                                   .arg(ring[i].name());
            if (!framed) {
                QVERIFY2(ring[i] == base,
                         qPrintable(QStringLiteral("framed without the focus, ") + at));
                continue;
            }
            QVERIFY2(ring[i] == base || ring[i] == inverse, qPrintable(at));
            // Every other pixel, round the corners too.
            if (i > 0)
                QVERIFY2((ring[i] == inverse) != (ring[i - 1] == inverse),
                         qPrintable(QStringLiteral("no dotted frame, ") + at +
                                    QStringLiteral(", as the one before")));
        }
    }

    // Seeded random keys, clicks, scroll bar clicks and wheel turns on a fresh list each:
    // at most one row selected, a selection once made never cleared, and scrolling never
    // changing it. STEAMCALC_LIST_SEED replays another run.
    void aPickStays() {
        const auto seed = qEnvironmentVariable("STEAMCALC_LIST_SEED").toULongLong();
        std::mt19937_64 dice(seed ? seed : 20251222);
        const auto below = [&](int n) { return static_cast<int>(dice() % unsigned(n)); };
        const Qt::Key keys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Home,  Qt::Key_End,
                                Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Left,
                                Qt::Key_Right,  Qt::Key_A,        Qt::Key_Return};
        ui::CategoryList* placed = f->list();
        QWidget* elsewhere = f->field(field::atmosphericPressure);
        for (int sequence = 0; sequence < 150; ++sequence) {
            ui::CategoryList list({placed->item(0)->text(), placed->item(1)->text()},
                                  placed->parentWidget());
            list.setGeometry(placed->geometry());
            list.setFont(placed->font());
            list.show();
            QString done;
            for (int step = 0; step < 10; ++step) {
                const int before = selectedRow(list);
                const Qt::KeyboardModifiers modifiers =
                    below(3) == 0 ? Qt::ControlModifier : Qt::NoModifier;
                const QString ctrl = modifiers ? QStringLiteral("Ctrl+") : QString();
                bool scrolls = false;
                switch (below(7)) {
                    case 0:
                    case 1:
                    case 2: {
                        const Qt::Key key = keys[below(std::size(keys))];
                        // Entered by the keyboard, or by a click on its scroll bar.
                        list.setFocus(below(2) ? Qt::TabFocusReason : Qt::MouseFocusReason);
                        QTest::keyClick(&list, key, modifiers);
                        done += ctrl + QKeySequence(key).toString() + u' ';
                        break;
                    }
                    case 3: {
                        const QPoint at(below(list.viewport()->width()),
                                        below(list.viewport()->height()));
                        list.setFocus(Qt::MouseFocusReason);
                        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, at);
                        done += ctrl + QStringLiteral("click at %1 ").arg(at.y());
                        break;
                    }
                    case 4: {
                        QScrollBar* bar = list.verticalScrollBar();
                        const QPoint at(bar->width() / 2, below(bar->height()));
                        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
                        done += QStringLiteral("scroll bar at %1 ").arg(at.y());
                        scrolls = true;
                        break;
                    }
                    case 5: {
                        const int delta = below(2) ? 120 : -120;
                        turnWheel(list, delta);
                        done += QStringLiteral("wheel %1 ").arg(delta);
                        scrolls = true;
                        break;
                    }
                    default:
                        elsewhere->setFocus(Qt::TabFocusReason);
                        done += QStringLiteral("away ");
                        scrolls = true;  // nor does leaving it change the pick
                        break;
                }
                const int after = selectedRow(list);
                QVERIFY2(list.selectedItems().size() <= 1, qPrintable(done));
                QVERIFY2(before < 0 || after >= 0,
                         qPrintable(QStringLiteral("cleared by ") + done));
                QVERIFY2(!scrolls || after == before,
                         qPrintable(QStringLiteral("changed by ") + done));
            }
        }
        // The window's list never changed.
        QCOMPARE(selectedRow(*placed), -1);
    }
};

QTEST_MAIN(CategoryListTest)
#include "category_list_test.moc"
