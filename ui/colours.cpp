/*
 * Picks text and selection colours by measured contrast, not by theme name. Both public functions
 * compare a pair from the desktop's palette with a minimum ratio and turn to the standard palette
 * when it falls short; neither keeps any state.
 */
#include "ui/colours.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

/// WCAG 2 contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        // Undoes the sRGB gamma, since luminance weights apply to linear light.
        const auto linear = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const QColor fieldTextColour(0, 64, 0);
constexpr double fieldTextContrast = 7;
// As Windows draws disabled text (Fusion's grey on grey is 1.6:1).
constexpr double disabledTextContrast = 3;
constexpr double pickedRowContrast = 3;

/// `text`, darkened as far as it takes to stand at `ratio` or more against a light
/// `background`; as it is where it already does.
QColor darkenedTo(const QColor& text, const QColor& background, double ratio) {
    QColor darker = text;
    // Black ends the loop, as on a dark background darkening may never reach the ratio.
    while (contrast(darker, background) < ratio && darker.value() > 0)
        darker = darker.darker(105);
    return darker;
}

}  // namespace

QPalette fieldPalette(QPalette palette, const QPalette& standard) {
    // On white the green reaches about 12:1, so the desktop's colours stay.
    if (contrast(fieldTextColour, palette.color(QPalette::Active, QPalette::Base)) <
        fieldTextContrast) {
        // All four roles change together, in every group, so no text is left on a background from
        // the other palette.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (const auto role :
                 {QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText})
                palette.setColor(group, role, standard.color(group, role));
        }
    }
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, fieldTextColour);
    // Comes after the swap, because it measures against the base finally in use.
    palette.setColor(
        QPalette::Disabled, QPalette::Text,
        darkenedTo(palette.color(QPalette::Disabled, QPalette::Text),
                   palette.color(QPalette::Disabled, QPalette::Base), disabledTextContrast));
    return palette;
}

std::pair<QColor, QColor> pickedRowColours(const QPalette& palette, const QPalette& standard) {
    // Both colours come from one palette, so the text suits its highlight.
    const QPalette& source =
        contrast(palette.color(QPalette::Active, QPalette::Highlight),
                 palette.color(QPalette::Active, QPalette::Base)) < pickedRowContrast
            ? standard
            : palette;
    return {source.color(QPalette::Active, QPalette::Highlight),
            source.color(QPalette::Active, QPalette::HighlightedText)};
}

}  // namespace ui
