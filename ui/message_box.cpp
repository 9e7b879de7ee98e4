#include "ui/message_box.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QSpacerItem>

#include "ui/texts.h"

namespace ui {

void runMessageBox(QWidget& parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, programTitle(), text, QMessageBox::Ok, &parent);
    // No icon on the button either: the Linux platform themes give the standard buttons one.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    // Qt widens a box only to its caption in one title-bar font of its own plus 50 px, and
    // ignores a minimum width; a desktop's title font can be wider, and the caption would end
    // in "…". A spacer as wide as the caption in the system's title font keeps it whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int captionWidth = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont))
                                     .horizontalAdvance(box.windowTitle()) +
                                 titleBarAllowance;
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
}

}  // namespace ui
