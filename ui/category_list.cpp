#include "ui/category_list.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <tuple>
#include <utility>

#include "ui/colours.h"

namespace ui {

namespace {

/// The picked row in the palette's active highlight and highlighted text whether the list has
/// the focus or not, and the focus row in a dotted frame, as a Windows list box draws them.
/// What this departure from the style buys: the pick can be seen from anywhere in the window.
/// Qt's Windows Vista style draws the selection themed, a light blue (1.99:1 against the
/// list's white) that turns grey once the focus leaves (1.12:1); Fusion lays a translucent
/// gradient over the focused row and takes the inactive colours once the focus leaves.
class PickedRowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QStyle* style = row.widget ? row.widget->style() : QApplication::style();
        QColor background = row.palette.color(QPalette::Active, QPalette::Base);
        if (row.state & QStyle::State_Selected) {
            QColor text;
            std::tie(background, text) = pickedRowColours(row.palette, style->standardPalette());
            painter->fillRect(row.rect, background);
            row.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
            row.palette.setColor(QPalette::Text, text);
        }
        const bool focused = row.state & QStyle::State_HasFocus;
        row.state &= ~QStyle::State_HasFocus;
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, row.widget);
        if (focused)
            drawFocusFrame(*painter, row.rect, background);
    }

  private:
    /// Windows' focus rectangle: every other pixel of the edge in the background's inverse.
    static void drawFocusFrame(QPainter& painter, const QRect& rect, const QColor& background) {
        const QColor inverse(background.red() ^ 0xff, background.green() ^ 0xff,
                             background.blue() ^ 0xff);
        painter.save();
        painter.setBrushOrigin(rect.topLeft());
        const QBrush dots(inverse, Qt::Dense4Pattern);
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), dots);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), dots);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), dots);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), dots);
        painter.restore();
    }
};

}  // namespace

CategoryList::CategoryList(const QStringList& items, QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new PickedRowDelegate(this));
    addItems(items);
    fitRows();
}

QItemSelectionModel::SelectionFlags CategoryList::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
    // Space with no row marked would clear the selection, Ctrl+click and Ctrl+Space on the
    // selected row would deselect it.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const auto command = QListWidget::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void CategoryList::mouseMoveEvent(QMouseEvent* event) {
    // A drag would select the row under the pointer and scroll towards it: on a list one row
    // high, a click that moved by a pixel past the row's edge picked the hidden item. (Turning
    // the toolkit's auto-scroll off instead also stops the arrow keys showing their row.)
    if (event->buttons() == Qt::NoButton)
        QListWidget::mouseMoveEvent(event);
}

void CategoryList::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    fitRows();
}

void CategoryList::fitRows() {
    const QSize row(1, std::max(height() - 2 * frameWidth(), 1));
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(row);
}

}  // namespace ui
