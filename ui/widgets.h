#pragma once

#include <QAccessibleInterface>
#include <QClipboard>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <optional>
#include <vector>

#include "ui/startup.h"

namespace ui {

/// A text field that tells when the focus enters it, with the sunken two-tone edge of a
/// Windows field. A click that brings the focus in keeps the text as the entry selected it. A
/// paste brings the text up to its first line break. Key repeats that queued up while the
/// window was busy (typing, Backspace, Delete) arrive as one change.
class FieldEdit : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;

    /// An edit that removes or inserts more characters than this keeps no undo, and the field
    /// forgets its older steps: the toolkit's history holds about 20 bytes per character and
    /// never gives its memory back. Edits a person makes by hand stay far below it.
    static constexpr int undoLimit = 4096;

  signals:
    /// The field became the window's focus widget (Tab, click, shortcut, or set by the program).
    /// The focus coming back when the window or a popup menu is re-activated is no entry: the
    /// field held the window's focus all along.
    void focusEntered();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void pasteFrom(QClipboard::Mode mode);
    void pasteClipboard();
    void cutSelection();
    void deleteSelection();
    /// Puts `text` in place of the selection, or at the caret, as one change.
    void replaceSelection(const QString& text);
    /// The same, without the toolkit's per-character history.
    void replaceWithoutUndo(const QString& text);
    /// What a run of repeated keys does: type, or remove before or after the caret.
    enum class Repeat { None, Text, Backspace, Delete };
    static Repeat repeatOf(const QEvent* event);
    void queueRepeat(Repeat kind, const QString& text);
    void applyRepeats();

    Repeat repeat_ = Repeat::None;  ///< the queued repeats' key, not yet applied
    QString repeatedText_;
    int repeatCount_ = 0;

    /// The press of the click that brought the focus in, held back so that it does not put
    /// the caret over the selection; a drag that follows it selects from where it began.
    std::optional<QPointF> enteringPress_;
    bool enteredByMouse_ = false;
};

/// A frame with its caption set into the top border line, the border an etched rectangle
/// running through the middle of the caption band; children are placed from its top-left,
/// caption band included. (A plain widget: the toolkit's group box adds nothing used here but
/// start-up cost.)
class CaptionFrame : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    QString title() const { return title_; }
    void setTitle(const QString& title);
    /// The caption's box at the top left, cut out of the border line.
    QRect captionRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString title_;
};

/// A static caption, centred in its box by its ink, not by the font's line: the stand-in fonts'
/// lines are taller than the boxes were drawn for, and centring the line pushes the "/" of
/// "t/h" and "GJ/h" out of their 25-pixel boxes. A wrapping caption's lines share the box's
/// height, each at most a font's line apart (Noto Sans CJK's lines of 1.45 em would push the
/// second line of "地    区 大气压：" out of its 57 pixels).
class StaticLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    /// The caption's lines: the one line, or the wrapped lines of a word-wrapping caption.
    QStringList lines() const;
};

/// A push button that shows a picture and no text: centred, unscaled, clipped to the face
/// inside the bevel, in the style's disabled look when disabled; on a screen of higher
/// density the picture drawn at twice the size. Enter, Return and Space press it when it has
/// the focus, as a Windows button.
class PictureButton : public QPushButton {
    Q_OBJECT
  public:
    PictureButton(const Picture& picture, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Picture picture_;
    QPixmap disabledPicture_;
    /// Which of the pictures disabledPicture_ was made from.
    qint64 disabledFrom_ = 0;
};

/// A sunken frame showing a picture from the top-left of its inner area, clipped to it; on a
/// screen of higher density the picture drawn at twice the size.
class PictureBox : public QFrame {
    Q_OBJECT
  public:
    PictureBox(const Picture& picture, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Picture picture_;
};

/// The accessibility interface of a CaptionFrame, for QAccessible::installFactory: the frame
/// with its caption as name and its controls as children, but not the rectangle borders,
/// which carry nothing a person needs. Other objects: none.
QAccessibleInterface* frameAccessibility(const QString& className, QObject* object);

/// A plain rectangle border drawn inside its bounds; it takes no input and screen readers do
/// not see it.
class ShapeRect : public QWidget {
    Q_OBJECT
  public:
    ShapeRect(const QColor& colour, int lineWidth, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
    int lineWidth_;
};

/// The one-row category list: its items one row at a time, with the scroll bar's arrows beside
/// it. Single selection; once an item is selected one stays selected (Ctrl+click and Ctrl+Space
/// cannot clear it); scrolling shows an item without selecting it. Keys, clicks, focus and
/// look are those of the toolkit's list view, drawn by the style as its item views are: for two
/// fixed items its item-view machinery costs start-up time and memory and brings nothing.
class CategoryList : public QFrame {
    Q_OBJECT
  public:
    /// One item of the list.
    class Item {
      public:
        QString text() const { return text_; }

      private:
        friend class CategoryList;
        explicit Item(const QString& text) : text_(text) {}
        QString text_;
    };

    CategoryList(const QStringList& items, QWidget* parent);

    int count() const { return static_cast<int>(items_.size()); }
    /// The item of a row, or null.
    const Item* item(int row) const;
    /// The selected item, or none.
    QList<const Item*> selectedItems() const;
    /// The row of the selected item, -1 for none.
    int selectedRow() const { return selected_; }
    /// The row of the focus mark, -1 before the list first took the focus.
    int currentRow() const { return current_; }
    /// Selects a row as a click does, without moving the focus mark or scrolling.
    void selectRow(int row);
    /// Leaves no item selected, as the window opens.
    void clearSelection();
    /// Scrolls so that the item's row is the one shown.
    void scrollToItem(const Item* item);
    /// Where the item's row is drawn, in the viewport's coordinates (outside it when hidden).
    QRect visualItemRect(const Item* item) const;
    /// The surface the rows are drawn on, beside the scroll bar.
    QWidget* viewport() const { return viewport_; }
    QScrollBar* verticalScrollBar() const { return scrollBar_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int rowHeight() const;
    int rowAt(int y) const;
    void paintRows(QPaintEvent* event);
    void pressRow(QMouseEvent* event);
    void setCurrentRow(int row);
    void setSelectedRow(int row);
    int indexOf(const Item* item) const;

    std::vector<Item> items_;
    QWidget* viewport_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    int selected_ = -1;
    int current_ = -1;
};

/// The accessibility interface of a CategoryList, for QAccessible::installFactory: a list whose
/// children are its items, each with its text as name, selected and focused states and the
/// toggle action that selects it. Other objects: none.
QAccessibleInterface* categoryListAccessibility(const QString& className, QObject* object);

}  // namespace ui
