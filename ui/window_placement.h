#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace ui {

/// Where a window whose frame (title bar and borders included) has the size `frame` first goes
/// in a screen's available area: centred where it fits, and in a direction where it is larger
/// than the area, at the area's top or left edge, so that the title bar is on the screen.
QPoint firstPosition(const QRect& available, const QSize& frame);

/// Moves `window` (created, not yet shown) to its first position, with the frame the platform
/// draws.
void placeOnScreen(QWidget& window);

}  // namespace ui
