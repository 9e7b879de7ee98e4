// Presses, moves and releases delivered to the top-level window in window coordinates, as an X
// server delivers them: the toolkit finds the widget under the pointer and hands it the event
// in its own coordinates. An event sent to a field directly carries one point as the widget's
// and the window's position, so a position read in the wrong one went unseen.

#include <QWindow>
#include <algorithm>

#include "window_test_case.h"

namespace {
namespace field = calc::field;

/// The mouse of a real display: each point is given in `widget`'s coordinates and delivered
/// to the window that holds it at the same place in the window's coordinates.
class Pointer {
  public:
    explicit Pointer(QWidget& widget)
        : widget_(widget), window_(*widget.window()->windowHandle()) {}
    void press(QPoint at) const { QTest::mousePress(&window_, Qt::LeftButton, {}, inWindow(at)); }
    void move(QPoint at) const { QTest::mouseMove(&window_, inWindow(at)); }
    void release(QPoint at) const {
        QTest::mouseRelease(&window_, Qt::LeftButton, {}, inWindow(at));
    }
    void click(QPoint at) const { QTest::mouseClick(&window_, Qt::LeftButton, {}, inWindow(at)); }
    QPoint inWindow(QPoint at) const { return widget_.mapTo(widget_.window(), at); }

  private:
    QWidget& widget_;
    QWindow& window_;
};

/// The point in the field's middle height at the left edge of character `position`.
QPoint caretPlace(QLineEdit& field, int position) {
    int x = 0;
    while (x < field.width() && field.cursorPositionAt(QPoint(x, field.height() / 2)) < position)
        ++x;
    return {x, field.height() / 2};
}
}  // namespace

class WindowEvents : public WindowTestCase {
    Q_OBJECT
  private slots:
    // The three coordinate systems differ here, or the rows would prove nothing.
    void theFieldIsNotAtTheWindowsOrigin() {
        QLineEdit* field = f->field(field::temperature);
        const Pointer pointer(*field);
        QVERIFY(pointer.inWindow({0, 0}).x() > 0 && pointer.inWindow({0, 0}).y() > 0);
        QVERIFY(f->window.mapToGlobal(QPoint(0, 0)) != QPoint(0, 0));
    }

    // A drag that begins with the click entering a field selects from where the press was; a
    // press that moves less than the drag distance is still the entering click, which leaves
    // the text selected; a further click puts the caret under the pointer.
    void pointerInTheField_data() {
        QTest::addColumn<QString>("steps");  // c<n>: click at caret place n, p<n>: press there,
                                             // m<±px>: move so far from the press, held down,
                                             // r: release where the last move went
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("selected");
        QTest::newRow("a drag to the end") << "p3 m+1 m+200 r" << 6 << "456";
        QTest::newRow("a drag to the start") << "p3 m-1 m-200 r" << 0 << "123";
        QTest::newRow("a pixel") << "p3 m+1 r" << 6 << "123456";
        QTest::newRow("a further click after the first digit") << "c3 c1" << 1 << "";
        QTest::newRow("a further click after the fourth digit") << "c0 c4" << 4 << "";
        QTest::newRow("a further drag") << "c5 p1 m+1 m+200 r" << 6 << "23456";
    }
    void pointerInTheField() {
        QFETCH(QString, steps);
        QFETCH(int, caret);
        QFETCH(QString, selected);
        QLineEdit* field = f->field(field::temperature);
        f->window.setFieldText(field::temperature, "123456");
        const Pointer pointer(*field);
        QPoint pressed, at;
        for (const QString& step : steps.split(u' ')) {
            const int n = step.mid(1).toInt();
            switch (step.at(0).toLatin1()) {
                case 'c':
                    pointer.click(caretPlace(*field, n));
                    break;
                case 'p':
                    pressed = at = caretPlace(*field, n);
                    pointer.press(at);
                    break;
                case 'm':
                    at = QPoint(std::clamp(pressed.x() + n, 2, field->width() - 4), pressed.y());
                    pointer.move(at);
                    break;
                case 'r':
                    pointer.release(at);
                    break;
            }
            QCOMPARE(QApplication::focusWidget(), field);
        }
        QCOMPARE(field->selectedText(), selected);
        QCOMPARE(field->cursorPosition(), caret);
    }
};

QTEST_MAIN(WindowEvents)
#include "window_events_test.moc"
