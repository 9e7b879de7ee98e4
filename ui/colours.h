#pragma once

#include <QColor>
#include <QPalette>
#include <utility>

namespace ui {

/// The grey rectangle around one mode's group and the green one around its result row.
inline const QColor groupBorderColour(128, 128, 128);
inline const QColor resultBorderColour(0, 128, 0);

/// The palette of a field or the list, from the desktop's `palette` and the style's `standard`
/// one: dark green text, disabled text at 3:1 at least. On a desktop whose field background
/// does not carry the green at 7:1 (a dark theme's leaves about 1.1:1), the style's own light
/// field colours instead: background, disabled text and selection. A light desktop's colours
/// stay as they are.
QPalette fieldPalette(QPalette palette, const QPalette& standard);

/// The picked row's background and text: `palette`'s active highlight and highlighted text, or
/// `standard`'s where the highlight has less than 3:1 against the list's background.
std::pair<QColor, QColor> pickedRowColours(const QPalette& palette, const QPalette& standard);

}  // namespace ui
