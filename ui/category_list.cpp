#include "ui/category_list.h"

#include <QMouseEvent>
#include <algorithm>

namespace ui {

CategoryList::CategoryList(const QStringList& items, QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
