#pragma once

#include <QColor>

namespace ui {

/// WCAG 2 contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b);

/// `text`, darkened as far as it takes to stand at `ratio` or more against a light
/// `background`; as it is where it already does.
QColor darkenedTo(const QColor& text, const QColor& background, double ratio);

}  // namespace ui
