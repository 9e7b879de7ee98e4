#pragma once

#include <QFont>
#include <QString>

namespace ui {

/// The window's fonts by the names it was designed with. Sizes are in pixels at 96 dpi
/// (18 pt = 24 px, 21.75 pt = 29 px, 14.25 pt = 19 px): the layout is in pixels, so the
/// text keeps fitting its boxes whatever dpi the desktop reports.
QFont windowFont();  ///< 宋体 18 pt: fields and unit labels
QFont labelFont();   ///< 方正姚体 18 pt: the field labels
QFont frameFont();   ///< 华文彩云 21.75 pt bold italic: the frame captions
QFont listFont();    ///< 华文细黑 18 pt bold italic: the category list
QFont optionFont();  ///< 华文细黑 14.25 pt bold italic: the mode options

/// Registers stand-ins for the four families, used where the system lacks them.
void installFontSubstitutes();

}  // namespace ui
