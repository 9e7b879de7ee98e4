#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "ui/qt_compat.h"

namespace ui {

namespace {

/// The family itself where the system has it, else the first of its stand-ins it has. Asking
/// for a missing family directly would send the toolkit through a search of every font on the
/// system for each one.
QString presentFamily(const QString& family) {
    static const QStringList present = qt::fontFamilies();
    if (present.contains(family, Qt::CaseInsensitive))
        return family;
    const QStringList standIns = QFont::substitutes(family);
    for (const QString& standIn : standIns) {
        if (present.contains(standIn, Qt::CaseInsensitive))
            return standIn;
    }
    return family;
}

QFont makeFont(const QString& family, int pixels, bool boldItalic) {
    const QString present = presentFamily(family);
    QFont font(present);
    // Qt 5 leaves the families list unset, so a widget's font inherits its parent's list and
    // every distinct list costs a fontconfig fallback sort before the first paint (5 of them,
    // about 1.7 ms at start-up). Qt 6 sets the list with the family: no change there.
    font.setFamilies({present});
    font.setPixelSize(pixels);
    font.setBold(boldItalic);
    font.setItalic(boldItalic);
    // Chinese, digits and units need no shaping; skipping it spares loading the CJK faces'
    // large substitution and positioning tables.
    font.setStyleStrategy(QFont::PreferNoShaping);
#ifndef Q_OS_WIN
    // FreeType's auto-hinter studies a few dozen CJK glyphs of each face before it draws the
    // first one: about 2 MB of the font file read and several ms at start-up, for hinting that
    // changes little at these sizes.
    font.setHintingPreference(QFont::PreferNoHinting);
#endif
    return font;
}

const QString songTi = QStringLiteral("宋体");
const QString yaoTi = QStringLiteral("方正姚体");
const QString caiYun = QStringLiteral("华文彩云");
const QString xiHei = QStringLiteral("华文细黑");

}  // namespace

QFont windowFont() {
    return makeFont(songTi, 24, false);
}
QFont labelFont() {
    return makeFont(yaoTi, 24, false);
}
QFont frameFont() {
    return makeFont(caiYun, 29, true);
}
QFont listFont() {
    return makeFont(xiHei, 24, true);
}
QFont optionFont() {
    return makeFont(xiHei, 19, true);
}

void installFontSubstitutes() {
    // The boxes were measured for SimSun's cells: Latin half an em wide, lines about one em
    // high. Noto Sans Mono CJK keeps the half-em Latin ("mm", "kg/m3", "GJ/h" and ten-digit
    // results fit); no other CJK face at hand does (Noto Serif CJK's "mm" takes 47 pixels of
    // its 33-pixel box, WenQuanYi Micro Hei's 43), so 宋体 has no second stand-in on Linux.
    // The other three take WenQuanYi Micro Hei or Noto Sans CJK: labels and frame captions
    // are placed by their ink, so either's line height (1.17 em, 1.45 em) fits. The bold
    // captions (frames, list, options) take Noto Sans CJK first: it has a real Bold, where
    // WenQuanYi's synthetic one fills the strokes of 量 into a blot at 19 pixels.
    // Each name the system lacks costs a font-matching pass at start-up, so each system gets
    // only the names it may have.
#ifdef Q_OS_WIN
    const QStringList song = {QStringLiteral("SimSun"), QStringLiteral("NSimSun")};
    const QStringList hei = {QStringLiteral("Microsoft YaHei"), QStringLiteral("SimHei")};
    const QStringList yao = QStringList{QStringLiteral("FZYaoTi")} + hei;
    const QStringList cai = QStringList{QStringLiteral("STCaiyun")} + hei;
    const QStringList xi = QStringList{QStringLiteral("STXihei")} + hei;
#else
    const QStringList song = {QStringLiteral("Noto Sans Mono CJK SC")};
    const QStringList yao = {QStringLiteral("WenQuanYi Micro Hei"),
                             QStringLiteral("Noto Sans CJK SC")};
    const QStringList cai = {QStringLiteral("Noto Sans CJK SC"),
                             QStringLiteral("WenQuanYi Micro Hei")};
    const QStringList& xi = cai;
#endif
    QFont::insertSubstitutions(songTi, song);
    QFont::insertSubstitutions(yaoTi, yao);
    QFont::insertSubstitutions(caiYun, cai);
    QFont::insertSubstitutions(xiHei, xi);
}

}  // namespace ui
