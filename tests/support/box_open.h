#pragma once

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>
#include <functional>
#include <utility>

/// Runs `whileOpen` once from inside the first message box's own event loop, before the
/// recorder closes it (a filter installed later sees the box first), as a screen reader's
/// writes arrive while a box is open; counts the boxes open at each box's showing.
class WhileTheBoxIsOpen : public QObject {
  public:
    explicit WhileTheBoxIsOpen(std::function<void()> whileOpen) : whileOpen_(std::move(whileOpen)) {
        qApp->installEventFilter(this);
    }
    ~WhileTheBoxIsOpen() override { qApp->removeEventFilter(this); }
    int mostOpen = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (qobject_cast<QMessageBox*>(watched) && event->type() == QEvent::Show) {
            const QWidgetList windows = QApplication::topLevelWidgets();
            const auto open = std::count_if(windows.begin(), windows.end(), [](QWidget* w) {
                return qobject_cast<QMessageBox*>(w) && w->isVisible();
            });
            mostOpen = std::max(mostOpen, static_cast<int>(open));
            if (whileOpen_)
                QMetaObject::invokeMethod(this, std::exchange(whileOpen_, {}),
                                          Qt::QueuedConnection);
        }
        return false;
    }

  private:
    std::function<void()> whileOpen_;
};

/// A screen reader's write of a field's whole text (AT-SPI's SetTextContents).
inline void writeByScreenReader(QLineEdit* field, const QString& text) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(field);
    access->editableTextInterface()->replaceText(0, access->textInterface()->characterCount(),
                                                 text);
}
