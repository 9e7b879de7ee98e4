#pragma once

#include <QString>
#include <QStringView>

namespace ui {

/// Every text the window shows, and the names it gives screen readers. The messages of a
/// request come from the calculation core.
namespace text {

/// The program's title: the caption of every message box, and the banner's name.
inline constexpr QStringView programTitle = u"STEAM计算";
/// What follows the title in the window's caption, after 39 blanks.
inline constexpr QStringView authorMark = u"澄岚";

/// Shown when a field's text is not a number after a change.
inline constexpr QStringView wrongEntry = u"您输入错了,OK?";

/// The start text of the input fields, and what the load writes into fields 0 to 9.
inline constexpr QStringView zero = u"0";
inline constexpr QStringView standardAtmosphere = u"0.101325";

inline constexpr QStringView inputsFrame = u"输入";
inline constexpr QStringView resultsFrame = u"输出";

/// A field's caption label, its unit label (also its description for screen readers) and
/// the name screen readers give it; the fields of the two modes are named apart.
struct FieldTexts {
    QStringView caption;
    QStringView unit;
    QStringView accessibleName;
};
inline constexpr FieldTexts bore = {u"管径：", u"mm", u"管径"};
inline constexpr FieldTexts temperature = {u"温度：", u"℃", u"温度"};
inline constexpr FieldTexts gaugePressure = {u"压力：", u"MPa", u"压力"};
// Wraps as "地    区" over "大气压：".
inline constexpr FieldTexts atmosphericPressure = {u"地    区 大气压：", u"MPa", u"地区大气压"};
inline constexpr FieldTexts density = {u"蒸汽密度：", u"kg/m3", u"蒸汽密度"};
inline constexpr FieldTexts velocity = {u"流       速：", u"m/s", u"流速"};
inline constexpr FieldTexts heatFlow = {u"热       量：", u"GJ/h", u"热量"};
inline constexpr FieldTexts massFlowInput = {u"流量：", u"t/h", u"流量（求差压）"};
inline constexpr FieldTexts differentialPressureResult = {u"差压：", u"Pa", u"差压（求差压）"};
inline constexpr FieldTexts differentialPressureInput = {u"差压：", u"Pa", u"差压（求流量）"};
inline constexpr FieldTexts massFlowResult = {u"流量：", u"t/h", u"流量（求流量）"};

inline constexpr QStringView categoryCaption = u"类别：";
inline constexpr QStringView categoryList = u"类别";
/// The list's items; the core compares the picked one with its saturated category.
inline constexpr QStringView superheated = u"过热";
inline constexpr QStringView saturated = u"饱和";

inline constexpr QStringView solveDifferentialPressureOption = u"求差压";
inline constexpr QStringView solveFlowOption = u"求流量";
inline constexpr QStringView solveDifferentialPressureButton = u"计算（求差压）";
inline constexpr QStringView solveFlowButton = u"计算（求流量）";
inline constexpr QStringView exitButton = u"退出";

}  // namespace text

inline QString programTitle() {
    return text::programTitle.toString();
}

/// The window's caption: the title, 39 blanks, then the author's mark.
inline QString windowCaption() {
    return programTitle() + QString(39, u' ') + text::authorMark.toString();
}

inline QString wrongEntryMessage() {
    return text::wrongEntry.toString();
}

}  // namespace ui
