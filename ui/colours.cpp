#include "ui/colours.h"

#include <algorithm>
#include <cmath>

namespace ui {

double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor darkenedTo(const QColor& text, const QColor& background, double ratio) {
    QColor darker = text;
    while (contrast(darker, background) < ratio && darker.value() > 0)
        darker = darker.darker(105);
    return darker;
}

}  // namespace ui
