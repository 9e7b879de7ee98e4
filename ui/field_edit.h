#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QPointF>

namespace ui {

/// A text field that tells when the focus enters it, with the sunken two-tone edge of a
/// Windows field. A click that brings the focus in keeps the text as the entry selected it. A
/// paste or a drop brings the text up to its first line break. It holds the toolkit's 32767
/// characters at most, as it sets no limit of its own.
class FieldEdit : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;

  signals:
    /// The field became the window's focus widget (Tab, click, shortcut, or set by the program).
    /// The focus coming back when the window or a popup menu is re-activated is no entry: the
    /// field held the window's focus all along.
    void focusEntered();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void pasteFrom(QClipboard::Mode mode);

    /// Where a field stands between the focus coming in and the press that follows. The ways
    /// in: Tab or Shift+Tab, a shortcut and the program's setFocus select the whole text
    /// (focusEntered) and need nothing more; a click brings the focus in first (ByMouse) and
    /// its press then, held back so that it does not put the caret over the selection
    /// (PressHeld), until a drag from it selects from where it began; the window or a popup
    /// menu being re-activated is no way in.
    enum class Entry { None, ByMouse, PressHeld };
    Entry entry_ = Entry::None;
    QPointF heldPress_;  ///< where the held-back press was, while PressHeld
};

}  // namespace ui
