#pragma once

#include <QListWidget>

namespace ui {

/// The one-row category list: the toolkit's list widget, single selection, each row as high as
/// the inner box so that one item shows and the other is scrolled to. What it changes of the
/// toolkit's list: once an item is selected one stays selected (Ctrl+click, Ctrl+Space, and
/// Space with no row marked, cannot clear it), and a drag neither selects nor scrolls.
class CategoryList : public QListWidget {
    Q_OBJECT
  public:
    CategoryList(const QStringList& items, QWidget* parent);

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fitRows();
};

}  // namespace ui
