#include "ui/widgets.h"

#include <qdrawutil.h>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionViewItem>
#include <QStylePainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

void FieldEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The toolkit hands the focus over before the press that asked for it.
    enteredByMouse_ = event->reason() == Qt::MouseFocusReason;
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focusEntered();
}

void FieldEdit::mousePressEvent(QMouseEvent* event) {
    // The click that brings the focus in leaves the whole text selected, so typing replaces
    // the old value, as after Tab; a click into the field that has the focus places the caret.
    const bool entering = std::exchange(enteredByMouse_, false);
    enteringPress_.reset();
    if (entering && event->button() == Qt::LeftButton) {
        enteringPress_ = event->position();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void FieldEdit::mouseMoveEvent(QMouseEvent* event) {
    if (enteringPress_ && (event->buttons() & Qt::LeftButton)) {
        if ((event->position() - *enteringPress_).manhattanLength() <
            QApplication::startDragDistance())
            return;
        // A drag after all: it selects from where the press was, as any drag does.
        const QPointF at = *enteringPress_;
        enteringPress_.reset();
        QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, event->modifiers());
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

/// A key that types its text, as the toolkit decides it (Ctrl and Ctrl+Shift type nothing;
/// AltGr, which is Ctrl+Alt on Windows, does).
bool typesText(const QKeyEvent* event) {
    const QString text = event->text();
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return !text.isEmpty() && text.front().isPrint() && modifiers != Qt::ControlModifier &&
           modifiers != (Qt::ControlModifier | Qt::ShiftModifier);
}

/// What a person does that must come after the repeated keys typed before it.
bool isInput(const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

/// A single-line edit box takes a pasted text up to its first line break.
QString firstLine(const QString& text) {
    const auto end =
        std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return text.left(end - text.begin());
}

/// `count` characters back from `position`, a surrogate pair as one, as Backspace takes them.
int charactersBefore(const QString& text, int position, int count) {
    while (count-- > 0 && position > 0) {
        --position;
        if (position > 0 && text.at(position).isLowSurrogate() &&
            text.at(position - 1).isHighSurrogate())
            --position;
    }
    return position;
}

/// `count` characters on from `position`, as Delete takes them: whole graphemes.
int graphemesAfter(const QString& text, int position, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    while (count-- > 0) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        position = static_cast<int>(next);
    }
    return position;
}

}  // namespace

/// A key repeat; X11 without detectable repeat sends each as a release and a press.
FieldEdit::Repeat FieldEdit::repeatOf(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
        event->type() != QEvent::ShortcutOverride)
        return Repeat::None;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (!key->isAutoRepeat())
        return Repeat::None;
    if (typesText(key))
        return Repeat::Text;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return Repeat::None;
    if (key->key() == Qt::Key_Backspace)
        return Repeat::Backspace;
    if (key->key() == Qt::Key_Delete)
        return Repeat::Delete;
    return Repeat::None;
}

// Each repeated key would lay out the whole line again and run the check; in a field that
// holds megabytes, a held key then keeps the window busy long after it comes up. The repeats
// that queued up meanwhile are gathered here and applied once, when the queue has been
// worked through or before anything else the person did.
bool FieldEdit::event(QEvent* event) {
    const Repeat kind = isReadOnly() ? Repeat::None : repeatOf(event);
    if (kind != Repeat::None) {
        if (event->type() == QEvent::KeyPress)
            queueRepeat(kind, static_cast<QKeyEvent*>(event)->text());
        event->accept();
        return true;
    }
    if (repeat_ != Repeat::None && (isInput(event) || event->type() == QEvent::FocusOut))
        applyRepeats();
    return QLineEdit::event(event);
}

bool FieldEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != this && repeat_ != Repeat::None && isInput(event) &&
        repeatOf(event) == Repeat::None)
        applyRepeats();
    return QLineEdit::eventFilter(watched, event);
}

void FieldEdit::queueRepeat(Repeat kind, const QString& text) {
    if (repeat_ != kind)
        applyRepeats();
    if (repeat_ == Repeat::None) {
        repeat_ = kind;
        // Input to other controls, queued behind these keys, must not overtake them.
        qApp->installEventFilter(this);
        QMetaObject::invokeMethod(this, &FieldEdit::applyRepeats, Qt::QueuedConnection);
    }
    repeatedText_ += text;
    ++repeatCount_;
}

void FieldEdit::applyRepeats() {
    const Repeat kind = std::exchange(repeat_, Repeat::None);
    if (kind == Repeat::None)
        return;
    qApp->removeEventFilter(this);
    const QString typed = std::exchange(repeatedText_, QString());
    int count = std::exchange(repeatCount_, 0);
    if (kind == Repeat::Text) {
        replaceSelection(typed);
        return;
    }
    // The first press takes the selection if there is one; each other one character.
    int start = cursorPosition();
    int end = start;
    if (hasSelectedText()) {
        start = selectionStart();
        end = start + selectionLength();
        --count;
    }
    if (kind == Repeat::Backspace)
        start = charactersBefore(text(), start, count);
    else
        end = graphemesAfter(text(), end, count);
    if (end > start) {
        setSelection(start, end - start);
        replaceSelection(QString());
    }
}

void FieldEdit::replaceSelection(const QString& text) {
    if (selectionLength() > undoLimit || text.size() > undoLimit)
        replaceWithoutUndo(text);
    else
        insert(text);
}

void FieldEdit::replaceWithoutUndo(const QString& text) {
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    QString replaced = this->text();
    replaced.replace(start, selectionLength(), text);
    // Writing the text clears the toolkit's history. A write of the same text is no change to
    // the toolkit, but replacing a selection always is one, and is checked.
    if (replaced == this->text()) {
        const QSignalBlocker quiet(this);
        setText(QString());
    }
    setText(replaced);
    setCursorPosition(start + static_cast<int>(text.size()));
}

void FieldEdit::pasteFrom(QClipboard::Mode mode) {
    const QString clipboard = QGuiApplication::clipboard()->text(mode);
    const QString line = firstLine(clipboard);
    if (line.isEmpty() && !hasSelectedText())
        return;
    if (line.size() == clipboard.size() && line.size() <= undoLimit &&
        selectionLength() <= undoLimit && mode == QClipboard::Clipboard)
        paste();  // the toolkit's own, a step of its own in the undo history
    else
        replaceSelection(line);
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the X11 selection, as in the toolkit.
        const bool selection = QGuiApplication::clipboard()->supportsSelection() &&
                               event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    // The keys that remove a stretch of text, with that stretch selected first as the toolkit
    // does; a long stretch is then removed here, without the toolkit's history.
    bool copies = false;
    if (event->matches(QKeySequence::DeleteEndOfLine)) {
        const int rest = static_cast<int>(text().size()) - cursorPosition();
        if (rest > undoLimit)
            setSelection(cursorPosition(), rest);
        copies = true;
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        setSelection(0, static_cast<int>(text().size()));
        copies = true;
    } else if (event->matches(QKeySequence::Cut)) {
        copies = true;
    } else if (!hasSelectedText() && event->matches(QKeySequence::DeleteStartOfWord)) {
        cursorWordBackward(true);
    } else if (!hasSelectedText() && event->matches(QKeySequence::DeleteEndOfWord)) {
        cursorWordForward(true);
    }
    const bool removes = copies || event->key() == Qt::Key_Backspace ||
                         event->key() == Qt::Key_Delete || event->matches(QKeySequence::Delete);
    if (selectionLength() > undoLimit && (removes || typesText(event))) {
        if (copies)
            copy();
        replaceWithoutUndo(removes ? QString() : event->text());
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
    // The menu's paste, cut and delete go the way of the keys. The entries are known by their
    // texts, which the toolkit makes from the same translations.
    for (QAction* item : menu->actions()) {
        const QString name = item->text().section(u'\t', 0, 0);
        void (FieldEdit::*edit)() = nullptr;
        if (name == QLineEdit::tr("&Paste"))
            edit = &FieldEdit::pasteClipboard;
        else if (name == QLineEdit::tr("Cu&t"))
            edit = &FieldEdit::cutSelection;
        else if (name == QLineEdit::tr("Delete"))
            edit = &FieldEdit::deleteSelection;
        if (edit) {
            disconnect(item, &QAction::triggered, nullptr, nullptr);
            connect(item, &QAction::triggered, this, edit);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void FieldEdit::pasteClipboard() {
    pasteFrom(QClipboard::Clipboard);
}

void FieldEdit::cutSelection() {
    copy();
    deleteSelection();
}

void FieldEdit::deleteSelection() {
    if (hasSelectedText())
        replaceSelection(QString());
}

void CaptionFrame::setTitle(const QString& title) {
    title_ = title;
    setAccessibleName(title);
    update();
}

namespace {

/// The caption's ink, from the origin of its baseline.
QRect captionInk(const QWidget& frame, const QString& title) {
    return QFontMetrics(frame.font()).tightBoundingRect(title);
}

/// Room between the caption's ink and the edges of its box.
constexpr int captionMargin = 2;

}  // namespace

QRect CaptionFrame::captionRect() const {
    // As tall as the ink and a pixel around it, not as the font's line: the stand-in fonts'
    // lines are taller than the frames were drawn for, and the band would reach under the
    // first label (Label4 lies 32 pixels below the top of Frame2).
    const QRect ink = captionInk(*this, title());
    const int width = std::max(QFontMetrics(font()).horizontalAdvance(title()), ink.right() + 1) -
                      std::min(ink.left(), 0);
    return {7, 0, width + 2 * captionMargin, ink.height() + 2};
}

void CaptionFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect caption = captionRect();
    qDrawShadeRect(&painter, rect().adjusted(0, caption.height() / 2, 0, 0), palette(), true, 1, 0);
    painter.fillRect(caption, palette().window());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect ink = captionInk(*this, title());
    painter.drawText(QPoint(caption.left() + captionMargin - std::min(ink.left(), 0),
                            caption.top() + 1 - ink.top()),
                     title());
}

QStringList StaticLabel::lines() const {
    if (!wordWrap())
        return {text()};
    QTextLayout layout(text(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width());
        lines << text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

void StaticLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetricsF metrics(font());
    const QStringList shown = lines();
    // The lines' common ink, so that their baselines keep one pitch.
    qreal inkTop = 0, inkBottom = 0;
    for (const QString& line : shown) {
        const QRectF ink = metrics.tightBoundingRect(line);
        inkTop = std::min(inkTop, ink.top());
        inkBottom = std::max(inkBottom, ink.bottom());
    }
    const auto count = static_cast<qreal>(shown.size());
    const qreal pitch = std::min(metrics.lineSpacing(), height() / count);
    const qreal top = (height() - pitch * count) / 2;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const qreal slot = top + static_cast<qreal>(i) * pitch;
        const qreal baseline = std::round(slot + (pitch - (inkBottom - inkTop)) / 2 - inkTop);
        painter.drawText(QPointF(0, baseline), shown.at(i));
    }
}

PictureButton::PictureButton(const Picture& picture, QWidget* parent)
    : QPushButton(parent), picture_(picture) {}

void PictureButton::changeEvent(QEvent* event) {
    // The disabled look depends on the style and palette; make it again when they change.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        disabledPicture_ = QPixmap();
    QPushButton::changeEvent(event);
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
    // The toolkit lets Enter press only a dialog's buttons; Space it handles itself. The
    // keypad's Enter comes as Key_Enter with the keypad modifier. A held key presses it once.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const QRect face = rect().adjusted(border, border, -border, -border);
    const QPixmap& picture = picture_.at(devicePixelRatioF());
    if (!isEnabled() && (disabledPicture_.isNull() || disabledFrom_ != picture.cacheKey())) {
        disabledPicture_ = style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
        disabledPicture_.setDevicePixelRatio(picture.devicePixelRatio());
        disabledFrom_ = picture.cacheKey();
    }
    const QPixmap& shown = isEnabled() ? picture : disabledPicture_;
    const QSize size = shown.deviceIndependentSize().toSize();
    QPoint place((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (isDown())
        place += QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                        style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    painter.save();
    painter.setClipRect(face);
    // Between 1 and 2 the 2× picture is drawn smaller, not picked pixel by pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(place, shown);
    painter.restore();

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = face.adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

PictureBox::PictureBox(const Picture& picture, QWidget* parent)
    : QFrame(parent), picture_(picture) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(contentsRect().topLeft(), picture_.at(devicePixelRatioF()));
}

namespace {

class FrameAccessibility : public QAccessibleWidget {
  public:
    explicit FrameAccessibility(QWidget* frame) : QAccessibleWidget(frame) {}

    int childCount() const override { return static_cast<int>(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = shownChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
    }

  private:
    /// The frame's controls as the toolkit lists them, the rectangles left out.
    QList<QWidget*> shownChildren() const {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !qobject_cast<ShapeRect*>(child))
                shown << child;
        }
        return shown;
    }
};

}  // namespace

QAccessibleInterface* frameAccessibility(const QString& className, QObject* object) {
    if (className == QLatin1String(CaptionFrame::staticMetaObject.className()) &&
        qobject_cast<CaptionFrame*>(object))
        return new FrameAccessibility(static_cast<QWidget*>(object));
    return nullptr;
}

ShapeRect::ShapeRect(const QColor& colour, int lineWidth, QWidget* parent)
    : QWidget(parent), colour_(colour), lineWidth_(lineWidth) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ShapeRect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    const QRect r = rect();
    const int w = lineWidth_;
    painter.drawRect(r.left(), r.top(), r.width(), w);
    painter.drawRect(r.left(), r.bottom() - w + 1, r.width(), w);
    painter.drawRect(r.left(), r.top() + w, w, r.height() - 2 * w);
    painter.drawRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w);
}

CategoryList::CategoryList(const QStringList& items, QWidget* parent) : QFrame(parent) {
    for (const QString& text : items)
        items_.push_back(Item(text));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    viewport_ = new QWidget(this);
    viewport_->setBackgroundRole(QPalette::Base);
    viewport_->setAutoFillBackground(true);
    viewport_->setFocusProxy(this);
    viewport_->installEventFilter(this);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setRange(0, std::max(count() - 1, 0));
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(1);
    connect(scrollBar_, &QScrollBar::valueChanged, viewport_, qOverload<>(&QWidget::update));
}

const CategoryList::Item* CategoryList::item(int row) const {
    return row >= 0 && row < count() ? &items_[static_cast<std::size_t>(row)] : nullptr;
}

int CategoryList::indexOf(const Item* item) const {
    for (int row = 0; row < count(); ++row) {
        if (this->item(row) == item)
            return row;
    }
    return -1;
}

QList<const CategoryList::Item*> CategoryList::selectedItems() const {
    if (selected_ < 0)
        return {};
    return {item(selected_)};
}

void CategoryList::selectRow(int row) {
    if (item(row))
        setSelectedRow(row);
}

void CategoryList::clearSelection() {
    setSelectedRow(-1);
}

void CategoryList::scrollToItem(const Item* item) {
    const int row = indexOf(item);
    if (row >= 0)
        scrollBar_->setValue(row);
}

int CategoryList::rowHeight() const {
    // One row fills the inner height, so the list shows one whole item and scrolls to the other.
    return std::max(contentsRect().height(), 1);
}

QRect CategoryList::visualItemRect(const Item* item) const {
    const int row = indexOf(item);
    if (row < 0)
        return {};
    return {0, (row - scrollBar_->value()) * rowHeight(), viewport_->width(), rowHeight()};
}

int CategoryList::rowAt(int y) const {
    const int row = scrollBar_->value() + (y < 0 ? -1 : y / rowHeight());
    return item(row) ? row : -1;
}

void CategoryList::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const QRect inner = contentsRect();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollBar_);
    scrollBar_->setGeometry(inner.right() - extent + 1, inner.top(), extent, inner.height());
    viewport_->setGeometry(inner.left(), inner.top(), inner.width() - extent, inner.height());
}

bool CategoryList::eventFilter(QObject* watched, QEvent* event) {
    if (watched != viewport_)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Paint:
            paintRows(static_cast<QPaintEvent*>(event));
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pressRow(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::Wheel:
            wheelEvent(static_cast<QWheelEvent*>(event));
            return true;
        default:
            return false;
    }
}

void CategoryList::paintRows(QPaintEvent*) {
    QPainter painter(viewport_);
    // As the toolkit's list view draws its items, with its default delegate.
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    option.font = font();
    const int icon = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
    option.decorationSize = QSize(icon, icon);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideRight;
    option.showDecorationSelected =
        style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
    option.locale = locale();
    option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    option.widget = this;
    option.features |= QStyleOptionViewItem::HasDisplay;
    if (option.state & QStyle::State_Enabled)
        option.palette.setCurrentColorGroup(QPalette::Normal);
    const QStyle::State state = option.state;
    const bool focus = hasFocus() && current_ >= 0;
    for (int row = 0; row < count(); ++row) {
        option.rect = visualItemRect(item(row));
        if (!option.rect.intersects(viewport_->rect()))
            continue;
        option.state = state;
        option.text = items_[static_cast<std::size_t>(row)].text();
        if (row == selected_)
            option.state |= QStyle::State_Selected;
        if (focus && row == current_)
            option.state |= QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
    }
}

void CategoryList::pressRow(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint().y());
    if (row < 0)
        return;
    // A press selects the row under it, whichever button; a Ctrl+press on the selected row
    // would clear it in a plain list, and here keeps it.
    setCurrentRow(row);
    setSelectedRow(row);
}

void CategoryList::setCurrentRow(int row) {
    if (row == current_)
        return;
    current_ = row;
    viewport_->update();
    if (hasFocus() && row >= 0 && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(row);
        QAccessible::updateAccessibility(&focus);
    }
}

void CategoryList::setSelectedRow(int row) {
    if (row == selected_)
        return;
    const int before = std::exchange(selected_, row);
    viewport_->update();
    if (!QAccessible::isActive())
        return;
    QAccessible::State selectedState;
    selectedState.selected = true;
    for (const int changed : {before, row}) {
        if (changed < 0)
            continue;
        QAccessibleStateChangeEvent change(this, selectedState);
        change.setChild(changed);
        QAccessible::updateAccessibility(&change);
    }
    if (row >= 0) {
        QAccessibleEvent selection(this, QAccessible::Selection);
        selection.setChild(row);
        QAccessible::updateAccessibility(&selection);
    }
}

void CategoryList::keyPressEvent(QKeyEvent* event) {
    // The keys of the toolkit's one-column list view: with one row shown a page is a row, and
    // with no row marked yet every move goes to the first.
    const int last = count() - 1;
    int row = -1;
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            row = std::max(current_ - 1, 0);
            break;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            row = std::min(current_ + 1, last);
            break;
        case Qt::Key_Home:
            row = 0;
            break;
        case Qt::Key_End:
            row = last;
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            row = current_;
            break;
        case Qt::Key_Space:
        case Qt::Key_Select:
            // Selects the row of the focus mark; with Ctrl on the selected row a plain list
            // would clear it, this one keeps it.
            if (current_ >= 0)
                setSelectedRow(current_);
            event->accept();
            return;
        default:
            QFrame::keyPressEvent(event);
            return;
    }
    if (current_ < 0)
        row = 0;
    if (last >= 0 && row != current_) {
        if ((event->modifiers() & Qt::ControlModifier) && row == selected_) {
            // Onto the selected row with Ctrl: the mark moves, the selection stays.
            if (style()->styleHint(QStyle::SH_ItemView_MovementWithoutUpdatingSelection, nullptr,
                                   this)) {
                setCurrentRow(row);
                scrollBar_->setValue(row);
            }
        } else {
            setCurrentRow(row);
            setSelectedRow(row);
            scrollBar_->setValue(row);
        }
        event->accept();
        return;
    }
    event->ignore();
}

void CategoryList::wheelEvent(QWheelEvent* event) {
    // As a scroll area: the wheel turns the scroll bar.
    if (std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y())) {
        event->ignore();
        return;
    }
    QCoreApplication::sendEvent(scrollBar_, event);
}

void CategoryList::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    // The first entry by the keyboard puts the focus mark on the first row, selecting nothing.
    if (current_ < 0 && event->reason() != Qt::MouseFocusReason && count() > 0)
        setCurrentRow(0);
    viewport_->update();
}

void CategoryList::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    viewport_->update();
}

void CategoryList::changeEvent(QEvent* event) {
    // The rows' colours depend on whether the window is active.
    if (event->type() == QEvent::ActivationChange)
        viewport_->update();
    QFrame::changeEvent(event);
}

namespace {

class CategoryListAccessibility;

/// One row of the category list, for screen readers.
class CategoryItemAccessibility : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    CategoryItemAccessibility(CategoryList* list, int row) : list_(list), row_(row) {}

    bool isValid() const override { return list_ && list_->item(row_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(list_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? list_->item(row_)->text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = list_->visualItemRect(list_->item(row_));
        return r.translated(list_->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid())
            return state;
        const QRect shown(list_->mapToGlobal(QPoint(0, 0)), list_->size());
        state.invisible = !shown.intersects(rect());
        state.selected = list_->selectedRow() == row_;
        state.focused = list_->currentRow() == row_;
        state.selectable = true;
        state.focusable = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    // Toggling the selected row would leave none selected; a single-selection list keeps it.
    void doAction(const QString& name) override {
        if (name == toggleAction() && isValid() && list_->selectedRow() != row_)
            list_->selectRow(row_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<CategoryList> list_;
    int row_;
};

/// The category list for screen readers: a list whose children are its rows.
class CategoryListAccessibility : public QAccessibleWidget {
  public:
    explicit CategoryListAccessibility(CategoryList* list)
        : QAccessibleWidget(list, QAccessible::List) {}
    ~CategoryListAccessibility() override {
        for (const QAccessible::Id id : std::as_const(rows_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return list()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (rows_.size() <= index)
            rows_.resize(childCount(), 0);
        if (!rows_[index])
            rows_[index] = QAccessible::registerAccessibleInterface(
                new CategoryItemAccessibility(list(), index));
        return QAccessible::accessibleInterface(rows_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < rows_.size(); ++i) {
            if (rows_[i] && QAccessible::accessibleInterface(rows_[i]) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* row = child(i);
            if (row->rect().contains(x, y) && !row->state().invisible)
                return row;
        }
        return nullptr;
    }

  private:
    CategoryList* list() const { return static_cast<CategoryList*>(widget()); }
    mutable QList<QAccessible::Id> rows_;
};

}  // namespace

QAccessibleInterface* categoryListAccessibility(const QString& className, QObject* object) {
    if (className == QLatin1String(CategoryList::staticMetaObject.className()) &&
        qobject_cast<CategoryList*>(object))
        return new CategoryListAccessibility(static_cast<CategoryList*>(object));
    return nullptr;
}

}  // namespace ui
