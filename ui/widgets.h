#pragma once

#include <QClipboard>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace ui {

/// A text field that tells when the focus enters it. A paste brings the text up to its first
/// line break. Key repeats that queued up while the window was busy (typing, Backspace,
/// Delete) arrive as one change.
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

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString title_;
};

/// A static caption. A one-line caption is centred in its box by its ink, not by the font's
/// line: the stand-in fonts' lines are taller than the boxes were drawn for, and centring the
/// line pushes the "/" of "t/h" and "GJ/h" out of their 25-pixel boxes. A wrapping caption is
/// laid out by QLabel.
class StaticLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

/// A push button that shows a picture and no text: centred, unscaled, clipped to the face
/// inside the bevel, in the style's disabled look when disabled.
class PictureButton : public QPushButton {
    Q_OBJECT
  public:
    PictureButton(const QPixmap& picture, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QPixmap picture_;
    QPixmap disabledPicture_;
};

/// A sunken frame showing a picture from the top-left of its inner area, clipped to it.
class PictureBox : public QFrame {
    Q_OBJECT
  public:
    PictureBox(const QPixmap& picture, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
};

/// A plain rectangle border drawn inside its bounds; it takes no input.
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

/// A single-selection list on which, once an item is selected, one item stays selected:
/// Ctrl+click and Ctrl+Space cannot clear the selection.
class CategoryList : public QListWidget {
    Q_OBJECT
  public:
    using QListWidget::QListWidget;

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};

}  // namespace ui
