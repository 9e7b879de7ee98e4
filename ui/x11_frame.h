#pragma once

#include <QMargins>
#include <QWidget>
#include <optional>

namespace ui {

/// The frame an X11 window manager will give `window` (created, not yet mapped), in the
/// window's units: asked for and waited for, a few milliseconds. None on other platforms,
/// with no window manager, or one that does not answer such requests.
std::optional<QMargins> frameExtents(const QWidget& window);

/// Tells an X11 window manager that `window` (created, not yet mapped) is neither resized nor
/// maximised: Motif hints with
/// moving, minimising and closing only, and no resize handles. The toolkit's own hints always allow
/// resizing; a fixed size alone leaves it to the manager.
void forbidResizing(const QWidget& window);

}  // namespace ui
