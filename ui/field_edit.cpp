#include "ui/field_edit.h"

#include <qdrawutil.h>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/qt_version.h"

namespace ui {

void FieldEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The toolkit hands the focus over before the press that asked for it.
    if (event->reason() == Qt::MouseFocusReason)
        entry_ = Entry::ByMouse;
    else if (entry_ == Entry::ByMouse)
        entry_ = Entry::None;
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focusEntered();
}

void FieldEdit::mousePressEvent(QMouseEvent* event) {
    // The click that brings the focus in leaves the whole text selected, so typing replaces
    // the old value, as after Tab; a click into the field that has the focus places the caret.
    const bool entering = entry_ == Entry::ByMouse;
    entry_ = Entry::None;
    if (entering && event->button() == Qt::LeftButton) {
        entry_ = Entry::PressHeld;
        heldPress_ = qt::position(*event);
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void FieldEdit::mouseMoveEvent(QMouseEvent* event) {
    if (entry_ == Entry::PressHeld && (event->buttons() & Qt::LeftButton)) {
        if ((qt::position(*event) - heldPress_).manhattanLength() <
            QApplication::startDragDistance())
            return;
        // A drag after all: it selects from where the press was, as any drag does.
        entry_ = Entry::None;
        QMouseEvent press(QEvent::MouseButtonPress, heldPress_, qt::mapToGlobal(*this, heldPress_),
                          Qt::LeftButton, Qt::LeftButton, event->modifiers());
        QLineEdit::mousePressEvent(&press);
    }
    QLineEdit::mouseMoveEvent(event);
}

void FieldEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    // A sunken border over the style's flat one, as Windows draws it: at the top and
    // left the palette's dark outside its shadow, at the bottom and right its light outside its
    // midlight.
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true);
}

namespace {

/// A single-line edit box takes a pasted text up to its first line break.
QString firstLine(const QString& text) {
    const auto end =
        std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return text.left(end - text.begin());
}

}  // namespace

void FieldEdit::pasteFrom(QClipboard::Mode mode) {
    const QString clipboard = QGuiApplication::clipboard()->text(mode);
    const QString line = firstLine(clipboard);
    if (line.isEmpty() && !hasSelectedText())
        return;
    if (line.size() == clipboard.size() && mode == QClipboard::Clipboard)
        paste();  // the toolkit's own, a step of its own in the undo history
    else
        insert(line);
}

void FieldEdit::dropEvent(QDropEvent* event) {
    // As a paste: the toolkit's drop would keep the line break, drawn as a blank.
    const QString text = event->mimeData()->text();
    const QString line = firstLine(text);
    if (line.size() == text.size()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData firstLineOnly;
    firstLineOnly.setText(line);
    QDropEvent drop = qt::dropWith(*event, &firstLineOnly);
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the X11 selection, as in the toolkit.
        const bool selection = QGuiApplication::clipboard()->supportsSelection() &&
                               event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FieldEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void FieldEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's paste goes the way of the keys. Qt 6.4 gives its entries no object names;
    // they are known by their texts, which the toolkit makes from the same translations.
    for (QAction* item : menu->actions()) {
        if (item->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) {
            disconnect(item, &QAction::triggered, nullptr, nullptr);
            connect(item, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace ui
