#pragma once

#include <QMargins>
#include <QWidget>
#include <optional>

namespace ui {

/// The frame an X11 window manager will give `window` (created, not yet mapped), in the
/// window's units: asked for and waited for, a few milliseconds. None on other platforms,
/// with no window manager, or one that does not answer such requests.
std::optional<QMargins> frameExtents(const QWidget& window);

}  // namespace ui
