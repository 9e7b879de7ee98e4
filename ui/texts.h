#pragma once

#include <QString>

namespace ui {

/// The program's title: the caption of every message box.
inline QString programTitle() {
    return QStringLiteral("STEAM计算");
}

/// The window's caption: the title, 39 blanks, then the author's mark.
inline QString windowCaption() {
    return programTitle() + QString(39, u' ') + QStringLiteral("澄岚");
}

/// Shown when a field's text is not a number after a change.
inline QString wrongEntryMessage() {
    return QStringLiteral("您输入错了,OK?");
}

}  // namespace ui
