#pragma once

#include <QString>
#include <QWidget>

namespace ui {

/// Pixels a message box's title bar needs beside its caption: the close button (46 px on
/// Windows 10 and 11), an icon with its margins (about 30 px) and the caption's own margins.
inline constexpr int titleBarAllowance = 96;

/// The modal box on `parent`, until it is closed: `text`, one OK button, no icon, the
/// program's title, wide enough for its caption.
void runMessageBox(QWidget& parent, const QString& text);

}  // namespace ui
