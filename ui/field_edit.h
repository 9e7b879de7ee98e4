#pragma once

#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointF>

namespace ui {

/// The text with the full-width forms an input method gives for a number turned into their
/// ASCII twins: the digits, ．, －, ＋, ｅ and Ｅ, and 。 after a digit (`before` is the character
/// the text follows). Every other character stays as it is.
QString asciiNumberForms(const QString& text, QChar before = {});

/// A text field that tells when the focus enters it, with the sunken two-tone edge of a
/// Windows field. A click that brings the focus in keeps the text as the entry selected it; a
/// double-click selects the whole text, the one number a field holds. What is typed, pasted or
/// dropped comes in with its full-width number forms made ASCII, a paste or a drop up to its
/// first line break. Leaving the field closes its undo step. It holds the toolkit's 32767
/// characters at most, as it sets no limit of its own.
class FieldEdit : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;

  signals:
    /// The field became the window's focus widget (Tab, click, shortcut, or set by the program).
    /// The focus coming back when the window or a popup menu is re-activated is no entry: the
    /// field held the window's focus all along. A click into the field that comes with the
    /// window's activation is one.
    void focusEntered();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void pasteFrom(QClipboard::Mode mode);
    /// The character that text inserted now follows: the one before the selection or the caret.
    QChar beforeInsertion() const;
    /// Whether a press is the click that enters the field.
    bool entersWith(const QMouseEvent& event) const;

    /// Where a field stands between the focus coming in and the press that follows. The ways
    /// in: Tab or Shift+Tab, a shortcut and the program's setFocus select the whole text
    /// (focusEntered) and need nothing more; a click brings the focus in first (ByMouse) and
    /// its press then, held back so that it does not put the caret over the selection
    /// (PressHeld), until a drag from it selects from where it began; the window or a popup
    /// menu being re-activated is no way in, but a press that comes with the window's
    /// activation (Reactivated, for a moment) is a click that enters.
    enum class Entry { None, ByMouse, PressHeld, Reactivated };
    Entry entry_ = Entry::None;
    QElapsedTimer reactivated_;   ///< since the window's activation, while Reactivated
    bool awayElsewhere_ = false;  ///< the window was left for one that is not its own box
    QPointF heldPress_;           ///< where the held-back press was, while PressHeld
};

}  // namespace ui
