#include "ui/window_placement.h"

#include <QScreen>
#include <QWindow>

#include "ui/x11_frame.h"

namespace ui {

QPoint firstPosition(const QRect& available, const QSize& frame) {
    const auto start = [](int areaStart, int areaLength, int length) {
        return length <= areaLength ? areaStart + (areaLength - length) / 2 : areaStart;
    };
    return {start(available.left(), available.width(), frame.width()),
            start(available.top(), available.height(), frame.height())};
}

void placeOnScreen(QWidget& window) {
    // The native window knows its frame once it exists on Windows, from its border style; an
    // X window manager adds its frame when the window is mapped, and tells it before if asked.
    forbidResizing(window);
    const QMargins known = window.windowHandle()->frameMargins();
    const QMargins frame = frameExtents(window).value_or(known);
    const QPoint at =
        firstPosition(window.screen()->availableGeometry(), window.size().grownBy(frame));
    // move() places the frame by the margins the toolkit knows, none yet on X11.
    window.move(at + QPoint(frame.left() - known.left(), frame.top() - known.top()));
}

}  // namespace ui
