/*
 * Lets the toolkit handle the focus first, then makes every button in the group tabbable again.
 */
#include "ui/mode_option.h"

#include <QButtonGroup>

namespace ui {

void ModeOption::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    if (QButtonGroup* pair = group()) {
        for (QAbstractButton* option : pair->buttons())
            option->setFocusPolicy(Qt::StrongFocus);
    }
}

}  // namespace ui
