#pragma once

#include <QColor>

namespace ui {

/// WCAG 2 contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b);

}  // namespace ui
