// The one-row category list against the toolkit's list widget set up as the list once was
// (single selection, one row as high as the inner height, a selection that stays once made):
// the same pixels in each state, and the same selection, focus mark and shown row after seeded
// random keys, clicks, scroll bar clicks and wheel turns.

#include <QListWidget>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <random>

#include "window_fixture.h"

namespace {

/// The reference: Qt's list widget, which a Ctrl+click or Ctrl+Space cannot empty.
class ReferenceList : public QListWidget {
  public:
    using QListWidget::QListWidget;

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        const auto command = QListWidget::selectionCommand(index, event);
        if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
            return QItemSelectionModel::NoUpdate;
        return command;
    }
};

/// A reference list beside the window's, with its place's size, font and colours.
std::unique_ptr<ReferenceList> referenceFor(const ui::CategoryList& list) {
    auto reference = std::make_unique<ReferenceList>(list.parentWidget());
    reference->setGeometry(list.geometry().translated(0, list.height() + 4));
    reference->setFont(list.font());
    reference->setPalette(list.palette());
    reference->setSelectionMode(QAbstractItemView::SingleSelection);
    reference->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < list.count(); ++row)
        reference->addItem(list.item(row)->text());
    const int rowHeight = reference->height() - 2 * reference->frameWidth();
    for (int row = 0; row < reference->count(); ++row)
        reference->item(row)->setSizeHint(QSize(1, rowHeight));
    reference->show();
    return reference;
}

int selectedRow(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

}  // namespace

class CategoryListTest : public WindowTestCase {
    Q_OBJECT
  private slots:
    void looksAsTheToolkitsList_data() {
        QTest::addColumn<QString>("steps");  // t: Tab into it, d/u: Down/Up, s: select row 0,
                                             // b: scroll bar's lower arrow, o: focus elsewhere
        QTest::newRow("as it opens") << "";
        QTest::newRow("first row selected") << "s";
        QTest::newRow("entered by Tab") << "t";
        QTest::newRow("Down from the entry") << "td";
        QTest::newRow("Down, then left") << "tdo";
        QTest::newRow("Down and Up") << "tdu";
        QTest::newRow("scrolled without selecting") << "b";
        QTest::newRow("selected, then scrolled away") << "sb";
    }
    void looksAsTheToolkitsList() {
        QFETCH(QString, steps);
        ui::CategoryList* list = f->list();
        const auto reference = referenceFor(*list);
        QWidget* elsewhere = f->field(10);
        // The two take the focus in turn, so each is drawn as it stands after its own steps.
        const auto run = [&](QWidget* widget, QScrollBar* bar,
                             const std::function<void()>& selectFirst) {
            for (const QChar step : steps) {
                switch (step.unicode()) {
                    case u't':
                        widget->setFocus(Qt::TabFocusReason);
                        break;
                    case u'd':
                        QTest::keyClick(widget, Qt::Key_Down);
                        break;
                    case u'u':
                        QTest::keyClick(widget, Qt::Key_Up);
                        break;
                    case u's':
                        selectFirst();
                        break;
                    case u'b':
                        QTest::mouseClick(bar, Qt::LeftButton, {},
                                          QPoint(bar->width() / 2, bar->height() - 3));
                        break;
                    case u'o':
                        elsewhere->setFocus(Qt::TabFocusReason);
                        break;
                }
            }
            if (!steps.contains(u't') || steps.endsWith(u'o'))
                elsewhere->setFocus(Qt::TabFocusReason);
            return widget->grab().toImage();
        };
        const QImage shown = run(list, list->verticalScrollBar(), [&] { list->selectRow(0); });
        const QImage expected = run(reference.get(), reference->verticalScrollBar(),
                                    [&] { reference->item(0)->setSelected(true); });
        QCOMPARE(shown.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != expected.pixel(x, y);
        }
        QCOMPARE(differing, 0);
    }

    // Seeded random sequences on a fresh pair each: after every step the same selected row,
    // focus mark and shown row. STEAMCALC_LIST_SEED replays another run.
    void behavesAsTheToolkitsList() {
        const auto seed = qEnvironmentVariable("STEAMCALC_LIST_SEED").toULongLong();
        std::mt19937_64 dice(seed ? seed : 20251222);
        const auto below = [&](int n) { return static_cast<int>(dice() % unsigned(n)); };
        const Qt::Key keys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Home,  Qt::Key_End,
                                Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Left,
                                Qt::Key_Right,  Qt::Key_A,        Qt::Key_Return};
        ui::CategoryList* placed = f->list();
        QWidget* elsewhere = f->field(10);
        for (int sequence = 0; sequence < 150; ++sequence) {
            ui::CategoryList list({placed->item(0)->text(), placed->item(1)->text()},
                                  placed->parentWidget());
            list.setGeometry(placed->geometry());
            list.setFont(placed->font());
            list.show();
            const auto reference = referenceFor(list);
            QString done;
            for (int step = 0; step < 10; ++step) {
                const Qt::KeyboardModifiers modifiers =
                    below(3) == 0 ? Qt::ControlModifier : Qt::NoModifier;
                const QString ctrl = modifiers ? QStringLiteral("Ctrl+") : QString();
                switch (below(7)) {
                    case 0:
                    case 1:
                    case 2: {
                        const Qt::Key key = keys[below(std::size(keys))];
                        // Entered by the keyboard, or by a click on its scroll bar.
                        const Qt::FocusReason reason =
                            below(2) ? Qt::TabFocusReason : Qt::MouseFocusReason;
                        list.setFocus(reason);
                        QTest::keyClick(&list, key, modifiers);
                        reference->setFocus(reason);
                        QTest::keyClick(reference.get(), key, modifiers);
                        done += ctrl + QKeySequence(key).toString() + u' ';
                        break;
                    }
                    case 3: {
                        const QPoint at(below(list.viewport()->width()),
                                        below(list.viewport()->height()));
                        list.setFocus(Qt::MouseFocusReason);
                        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, at);
                        reference->setFocus(Qt::MouseFocusReason);
                        QTest::mouseClick(reference->viewport(), Qt::LeftButton, modifiers, at);
                        done += ctrl + QStringLiteral("click at %1 ").arg(at.y());
                        break;
                    }
                    case 4: {
                        const QPoint at(list.verticalScrollBar()->width() / 2,
                                        below(list.verticalScrollBar()->height()));
                        QTest::mouseClick(list.verticalScrollBar(), Qt::LeftButton, {}, at);
                        QTest::mouseClick(reference->verticalScrollBar(), Qt::LeftButton, {}, at);
                        done += QStringLiteral("scroll bar at %1 ").arg(at.y());
                        break;
                    }
                    case 5: {
                        const int delta = below(2) ? 120 : -120;
                        for (QWidget* viewport : {list.viewport(), reference->viewport()}) {
                            QWheelEvent wheel(QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                                              {}, QPoint(0, delta), Qt::NoButton, {},
                                              Qt::NoScrollPhase, false);
                            QApplication::sendEvent(viewport, &wheel);
                        }
                        done += QStringLiteral("wheel %1 ").arg(delta);
                        break;
                    }
                    default:
                        elsewhere->setFocus(Qt::TabFocusReason);
                        done += QStringLiteral("away ");
                        break;
                }
                const auto state = [&](int selected, int current, int shown) {
                    return QStringLiteral("selected %1, mark %2, shown %3 after %4")
                        .arg(selected)
                        .arg(current)
                        .arg(shown)
                        .arg(done);
                };
                QCOMPARE(
                    state(list.selectedRow(), list.currentRow(), list.verticalScrollBar()->value()),
                    state(selectedRow(*reference), reference->currentRow(),
                          reference->verticalScrollBar()->value()));
            }
        }
        // The window's list never showed a message or changed.
        QCOMPARE(placed->selectedRow(), -1);
    }
};

QTEST_MAIN(CategoryListTest)
#include "category_list_test.moc"
