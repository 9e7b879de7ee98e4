// The one-row category list: the toolkit's list widget, whose selection the window reads as the
// category, with the few changes the window needs (a selection once made stays, a drag does
// not select).

#include <QAccessible>
#include <QScrollBar>
#include <QWheelEvent>
#include <random>

#include "ui/qt_version.h"
#include "window_fixture.h"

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

}  // namespace

class CategoryListTest : public WindowTestCase {
    Q_OBJECT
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
