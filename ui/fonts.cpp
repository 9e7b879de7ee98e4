#include "fonts.h"

#include <QStringList>

namespace ui {

namespace {

QFont makeFont(const QString& family, int pixels, bool boldItalic) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(boldItalic);
    font.setItalic(boldItalic);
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
    // high. Noto Sans Mono CJK keeps the half-em Latin ("kg/m3", "GJ/h" and ten-digit results
    // fit); the proportional Noto Serif CJK does not, so it only comes after it.
    QFont::insertSubstitutions(
        songTi, {QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                 QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Noto Serif CJK SC")});
    // WenQuanYi Micro Hei's lines are 1.17 em, so the two-line label and the one-row list fit;
    // Noto Sans CJK's 1.45 em would cut them.
    const QStringList hei = {QStringLiteral("Microsoft YaHei"), QStringLiteral("SimHei"),
                             QStringLiteral("WenQuanYi Micro Hei"),
                             QStringLiteral("Noto Sans CJK SC")};
    QFont::insertSubstitutions(yaoTi, QStringList{QStringLiteral("FZYaoTi")} + hei);
    QFont::insertSubstitutions(caiYun, QStringList{QStringLiteral("STCaiyun")} + hei);
    QFont::insertSubstitutions(xiHei, QStringList{QStringLiteral("STXihei")} + hei);
}

}  // namespace ui
