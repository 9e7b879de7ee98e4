#include "ui/field_edit.h"

#include <qdrawutil.h>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/qt_compat.h"

namespace ui {

namespace {

/// The press that activates a window comes a few milliseconds before or after the activation
/// (X11 window managers hand the focus over on the press; Windows activates, then delivers it).
/// A person who comes back by Alt+Tab and then clicks takes far longer to reach a field.
constexpr qint64 activationPressMs = 500;

}  // namespace

QString asciiNumberForms(const QString& text, QChar before) {
    QString ascii = text;
    for (QChar& c : ascii) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            c = QChar(u'0' + (u - u'０'));
        else if (u == u'．' || (u == u'。' && before >= u'0' && before <= u'9'))
            c = u'.';
        else if (u == u'－')
            c = u'-';
        else if (u == u'＋')
            c = u'+';
        else if (u == u'ｅ')
            c = u'e';
        else if (u == u'Ｅ')
            c = u'E';
        before = c;
    }
    return ascii;
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The toolkit hands the focus over before the press that asked for it.
    if (event->reason() == Qt::MouseFocusReason) {
        entry_ = Entry::ByMouse;
    } else if (event->reason() == Qt::ActiveWindowFocusReason && awayElsewhere_) {
        entry_ = Entry::Reactivated;
        reactivated_.start();
    } else if (entry_ == Entry::ByMouse || entry_ == Entry::Reactivated) {
        entry_ = Entry::None;
    }
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focusEntered();
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (entry_ == Entry::Reactivated)
        entry_ = Entry::None;
    if (event->reason() == Qt::ActiveWindowFocusReason) {
        // The window's own boxes hand the focus back when they close; only a return from
        // elsewhere can come with a click.
        awayElsewhere_ = true;
        for (const QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
            awayElsewhere_ = awayElsewhere_ && w != window();
    }
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // The toolkit's undo runs on over a visit's end: typing after coming back would be taken
    // back together with the last visit's. A caret move is where it ends a step.
    const int caret = cursorPosition();
    if (!text().isEmpty()) {
        setCursorPosition(caret == 0 ? 1 : 0);
        setCursorPosition(caret);
    } else if (isUndoAvailable()) {
        // An empty text has no other caret place; the history is dropped instead, and with it
        // no text changes.
        setText(QString());
    }
}

bool FieldEdit::entersWith(const QMouseEvent& event) const {
    if (event.button() != Qt::LeftButton)
        return false;
    // A press into a window that is not active yet activates it: an X11 window manager hands
    // the focus over after the press.
    if (!window()->isActiveWindow())
        return true;
    return entry_ == Entry::ByMouse ||
           (entry_ == Entry::Reactivated && reactivated_.elapsed() < activationPressMs);
}

void FieldEdit::mousePressEvent(QMouseEvent* event) {
    // The click that brings the focus in leaves the whole text selected, so typing replaces
    // the old value, as after Tab; a click into the field that has the focus places the caret.
    const bool byActivation = entry_ != Entry::ByMouse;
    const bool entering = entersWith(*event);
    entry_ = Entry::None;
    if (entering) {
        if (byActivation)
            emit focusEntered();
        entry_ = Entry::PressHeld;
        heldPress_ = qt::position(*event);
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void FieldEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // The toolkit's word ends at "." and "-": 7510 of 4.7510. A field holds one number.
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        selectAll();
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

QChar FieldEdit::beforeInsertion() const {
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    return at > 0 ? text().at(at - 1) : QChar();
}

void FieldEdit::pasteFrom(QClipboard::Mode mode) {
    const QString clipboard = QGuiApplication::clipboard()->text(mode);
    const QString line = asciiNumberForms(firstLine(clipboard), beforeInsertion());
    if (line.isEmpty() && !hasSelectedText())
        return;
    if (line == clipboard && mode == QClipboard::Clipboard)
        paste();  // the toolkit's own, a step of its own in the undo history
    else
        insert(line);
}

void FieldEdit::dropEvent(QDropEvent* event) {
    // As a paste: the toolkit's drop would keep the line break, drawn as a blank. The text
    // follows the character before the drop's place.
    const QString text = event->mimeData()->text();
    const int at = cursorPositionAt(qt::position(*event).toPoint());
    const QString line =
        asciiNumberForms(firstLine(text), at > 0 ? this->text().at(at - 1) : QChar());
    if (line == text) {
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
    if (entry_ == Entry::Reactivated)
        entry_ = Entry::None;
    const QString typed = asciiNumberForms(event->text(), beforeInsertion());
    if (typed != event->text()) {
        QKeyEvent ascii(event->type(), event->key(), event->modifiers(), typed,
                        event->isAutoRepeat(), static_cast<ushort>(event->count()));
        QLineEdit::keyPressEvent(&ascii);
        event->setAccepted(ascii.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FieldEdit::inputMethodEvent(QInputMethodEvent* event) {
    // An input method in full-width mode commits "１２．５" for 12.5.
    const QString committed = asciiNumberForms(event->commitString(), beforeInsertion());
    if (committed == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent ascii(event->preeditString(), event->attributes());
    ascii.setCommitString(committed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&ascii);
    event->setAccepted(ascii.isAccepted());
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
