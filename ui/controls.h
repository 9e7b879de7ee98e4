#pragma once

#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "calc/request.h"
#include "ui/texts.h"

namespace ui {

/// A place as the layout gives it, in twips: 15 of them make a pixel at 96 dpi. A control in
/// a frame is placed from the frame's top-left corner, caption band included.
struct Twips {
    int left;
    int top;
    int width;
    int height;
};

/// Twips to the nearest pixel at 96 dpi, the window's placing of its controls. For the places
/// of the layout, none negative: no whole number of twips lies halfway between two pixels.
constexpr int twipsToPixels(int twips) {
    return (2 * twips + 15) / 30;
}

enum class Kind {
    Frame,         ///< a captioned frame that holds other controls
    Label,         ///< a one-line caption
    WrappedLabel,  ///< a caption that wraps inside its width
    Field,         ///< one of the eleven text fields
    List,          ///< the category list
    Option,        ///< one of the mode pair
    ComputeButton,
    ExitButton,
    Banner,
    GroupBorder,   ///< the grey rectangle around one mode's controls
    ResultBorder,  ///< the green rectangle around one mode's result row
};

/// What a control sits on: the window or one of the two frames.
enum class Parent { Window, Inputs, Results };

/// The window's fonts (ui/fonts.h); Inherited sets none, so the control takes its parent's.
enum class Font { Inherited, Window, Label, Frame, List, Option };

/// Where a control lies among its siblings, bottom first. Where a label box reaches under the
/// field beside it, the field covers it; the rectangles lie beneath everything, the green one
/// of a result row under the grey one of its mode's group.
enum class Layer { ResultBorders, GroupBorders, Labels, Controls };

/// One control. Every row gives the first four members; the others have defaults, as not
/// every kind of control uses them.
struct Control {
    const char* name;  ///< objectName: what the tests and the window drivers find it by
    Kind kind;
    Parent parent;
    Twips place;
    QStringView text = {};  ///< caption, frame title or a field's start text
    Font font = Font::Inherited;
    QStringView accessibleName = {};
    QStringView accessibleDescription = {};
    int field = -1;                    ///< a field's calc::field index
    std::optional<calc::Mode> mode{};  ///< the mode of an option or a compute button
    Parent frame = Parent::Window;     ///< which frame a Frame row makes
    Layer layer = Layer::Controls;
};

/// Every control of the window but the window itself, in the order they are made: a frame
/// before the controls it holds (asserted below). The stacking is the layer's and the focus
/// order tabOrder's; what the rows' order still gives is the order in which a frame lists its
/// controls to screen readers, the labels first, last row first, as they are lowered in turn.
// clang-format off
inline constexpr Control controls[] = {
    {.name = "Frame1", .kind = Kind::Frame, .parent = Parent::Window,
     .place = {240, 1560, 4935, 5415}, .text = text::inputsFrame, .font = Font::Frame,
     .frame = Parent::Inputs},
    {.name = "Frame2", .kind = Kind::Frame, .parent = Parent::Window,
     .place = {5640, 1560, 5775, 6615}, .text = text::resultsFrame, .font = Font::Frame,
     .frame = Parent::Results},
    {.name = "Option1_0", .kind = Kind::Option, .parent = Parent::Results,
     .place = {240, 2340, 1335, 375}, .text = text::solveDifferentialPressureOption,
     .font = Font::Option, .mode = calc::Mode::SolveDifferentialPressure},
    {.name = "Option1_1", .kind = Kind::Option, .parent = Parent::Results,
     .place = {255, 4500, 1335, 375}, .text = text::solveFlowOption, .font = Font::Option,
     .mode = calc::Mode::SolveFlow},
    {.name = "Command3", .kind = Kind::ExitButton, .parent = Parent::Window,
     .place = {1830, 7320, 2010, 585}, .accessibleName = text::exitButton},
    {.name = "Picture1", .kind = Kind::Banner, .parent = Parent::Window,
     .place = {2670, 180, 6720, 1245}, .accessibleName = text::programTitle},

    // The inputs.
    {.name = "Label1", .kind = Kind::Label, .parent = Parent::Inputs,
     .place = {480, 705, 1095, 615}, .text = text::bore.caption, .font = Font::Label,
     .layer = Layer::Labels},
    {.name = "Text2_0", .kind = Kind::Field, .parent = Parent::Inputs,
     .place = {1560, 720, 2055, 495}, .text = text::zero, .font = Font::Window,
     .accessibleName = text::bore.accessibleName, .accessibleDescription = text::bore.unit,
     .field = calc::field::bore},
    {.name = "Label11", .kind = Kind::Label, .parent = Parent::Inputs,
     .place = {3855, 750, 495, 495}, .text = text::bore.unit, .font = Font::Window,
     .layer = Layer::Labels},
    {.name = "Label2", .kind = Kind::Label, .parent = Parent::Inputs,
     .place = {480, 1620, 1095, 495}, .text = text::temperature.caption, .font = Font::Label,
     .layer = Layer::Labels},
    {.name = "Text2_1", .kind = Kind::Field, .parent = Parent::Inputs,
     .place = {1560, 1612, 2055, 495}, .text = text::zero, .font = Font::Window,
     .accessibleName = text::temperature.accessibleName,
     .accessibleDescription = text::temperature.unit, .field = calc::field::temperature},
    {.name = "Label12", .kind = Kind::Label, .parent = Parent::Inputs,
     .place = {3840, 1695, 615, 495}, .text = text::temperature.unit, .font = Font::Window,
     .layer = Layer::Labels},
    {.name = "Label3", .kind = Kind::Label, .parent = Parent::Inputs,
     .place = {480, 2505, 1095, 615}, .text = text::gaugePressure.caption, .font = Font::Label,
     .layer = Layer::Labels},
    {.name = "Text2_2", .kind = Kind::Field, .parent = Parent::Inputs,
     .place = {1560, 2504, 2055, 495}, .text = text::zero, .font = Font::Window,
     .accessibleName = text::gaugePressure.accessibleName,
     .accessibleDescription = text::gaugePressure.unit, .field = calc::field::gaugePressure},
    {.name = "Label13", .kind = Kind::Label, .parent = Parent::Inputs,
     .place = {3855, 2565, 855, 495}, .text = text::gaugePressure.unit, .font = Font::Window,
     .layer = Layer::Labels},
    {.name = "Label23", .kind = Kind::WrappedLabel, .parent = Parent::Inputs,
     .place = {120, 3270, 1455, 855}, .text = text::atmosphericPressure.caption,
     .font = Font::Label, .layer = Layer::Labels},
    {.name = "Text2_10", .kind = Kind::Field, .parent = Parent::Inputs,
     .place = {1560, 3396, 2055, 495}, .text = text::standardAtmosphere, .font = Font::Window,
     .accessibleName = text::atmosphericPressure.accessibleName,
     .accessibleDescription = text::atmosphericPressure.unit,
     .field = calc::field::atmosphericPressure},
    {.name = "Label22", .kind = Kind::Label, .parent = Parent::Inputs,
     .place = {3855, 3450, 855, 495}, .text = text::atmosphericPressure.unit, .font = Font::Window,
     .layer = Layer::Labels},
    {.name = "Label8", .kind = Kind::Label, .parent = Parent::Inputs,
     .place = {480, 4335, 1095, 615}, .text = text::categoryCaption, .font = Font::Label,
     .layer = Layer::Labels},
    {.name = "List1", .kind = Kind::List, .parent = Parent::Inputs,
     .place = {1560, 4290, 2055, 495}, .font = Font::List, .accessibleName = text::categoryList},

    // The results and the two mode groups.
    {.name = "Label4", .kind = Kind::Label, .parent = Parent::Results,
     .place = {255, 480, 1815, 495}, .text = text::density.caption, .font = Font::Label,
     .layer = Layer::Labels},
    {.name = "Text2_3", .kind = Kind::Field, .parent = Parent::Results,
     .place = {2040, 420, 2055, 495}, .font = Font::Window,
     .accessibleName = text::density.accessibleName, .accessibleDescription = text::density.unit,
     .field = calc::field::density},
    {.name = "Label16", .kind = Kind::Label, .parent = Parent::Results,
     .place = {4500, 480, 975, 495}, .text = text::density.unit, .font = Font::Window,
     .layer = Layer::Labels},
    {.name = "Label5", .kind = Kind::Label, .parent = Parent::Results,
     .place = {330, 1050, 1815, 495}, .text = text::velocity.caption, .font = Font::Label,
     .layer = Layer::Labels},
    {.name = "Text2_4", .kind = Kind::Field, .parent = Parent::Results,
     .place = {2040, 1005, 2055, 495}, .font = Font::Window,
     .accessibleName = text::velocity.accessibleName, .accessibleDescription = text::velocity.unit,
     .field = calc::field::velocity},
    {.name = "Label17", .kind = Kind::Label, .parent = Parent::Results,
     .place = {4515, 1050, 735, 495}, .text = text::velocity.unit, .font = Font::Window,
     .layer = Layer::Labels},
    {.name = "Label20", .kind = Kind::Label, .parent = Parent::Results,
     .place = {345, 1620, 1815, 390}, .text = text::heatFlow.caption, .font = Font::Label,
     .layer = Layer::Labels},
    {.name = "Text2_9", .kind = Kind::Field, .parent = Parent::Results,
     .place = {2040, 1590, 2055, 495}, .font = Font::Window,
     .accessibleName = text::heatFlow.accessibleName, .accessibleDescription = text::heatFlow.unit,
     .field = calc::field::heatFlow},
    {.name = "Label21", .kind = Kind::Label, .parent = Parent::Results,
     .place = {4500, 1650, 735, 375}, .text = text::heatFlow.unit, .font = Font::Window,
     .layer = Layer::Labels},

    // "求差压": the mass flow in, the differential pressure out.
    {.name = "Shape1_0", .kind = Kind::GroupBorder, .parent = Parent::Results,
     .place = {120, 2280, 5535, 2055}, .layer = Layer::GroupBorders},
    {.name = "Command2", .kind = Kind::ComputeButton, .parent = Parent::Results,
     .place = {2370, 2385, 1335, 405}, .accessibleName = text::solveDifferentialPressureButton,
     .mode = calc::Mode::SolveDifferentialPressure},
    {.name = "Label6", .kind = Kind::Label, .parent = Parent::Results,
     .place = {645, 2910, 1095, 495}, .text = text::massFlowInput.caption, .font = Font::Label,
     .layer = Layer::Labels},
    {.name = "Text2_5", .kind = Kind::Field, .parent = Parent::Results,
     .place = {2040, 2880, 2055, 495}, .text = text::zero, .font = Font::Window,
     .accessibleName = text::massFlowInput.accessibleName,
     .accessibleDescription = text::massFlowInput.unit, .field = calc::field::massFlowInput},
    {.name = "Label18", .kind = Kind::Label, .parent = Parent::Results,
     .place = {4500, 2925, 855, 375}, .text = text::massFlowInput.unit, .font = Font::Window,
     .layer = Layer::Labels},
    {.name = "Shape2_0", .kind = Kind::ResultBorder, .parent = Parent::Results,
     .place = {240, 3480, 5295, 735}, .layer = Layer::ResultBorders},
    {.name = "Label9", .kind = Kind::Label, .parent = Parent::Results,
     .place = {630, 3630, 1095, 495}, .text = text::differentialPressureResult.caption,
     .font = Font::Label, .layer = Layer::Labels},
    {.name = "Text2_6", .kind = Kind::Field, .parent = Parent::Results,
     .place = {2040, 3600, 2055, 495}, .font = Font::Window,
     .accessibleName = text::differentialPressureResult.accessibleName,
     .accessibleDescription = text::differentialPressureResult.unit,
     .field = calc::field::differentialPressureResult},
    {.name = "Label14", .kind = Kind::Label, .parent = Parent::Results,
     .place = {4530, 3645, 735, 375}, .text = text::differentialPressureResult.unit,
     .font = Font::Window, .layer = Layer::Labels},

    // "求流量": the differential pressure in, the mass flow out.
    {.name = "Shape1_1", .kind = Kind::GroupBorder, .parent = Parent::Results,
     .place = {120, 4440, 5535, 2055}, .layer = Layer::GroupBorders},
    {.name = "Command1", .kind = Kind::ComputeButton, .parent = Parent::Results,
     .place = {2400, 4560, 1335, 405}, .accessibleName = text::solveFlowButton,
     .mode = calc::Mode::SolveFlow},
    {.name = "Label7", .kind = Kind::Label, .parent = Parent::Results,
     .place = {615, 5055, 1095, 495}, .text = text::differentialPressureInput.caption,
     .font = Font::Label, .layer = Layer::Labels},
    {.name = "Text2_7", .kind = Kind::Field, .parent = Parent::Results,
     .place = {2040, 5040, 2055, 495}, .text = text::zero, .font = Font::Window,
     .accessibleName = text::differentialPressureInput.accessibleName,
     .accessibleDescription = text::differentialPressureInput.unit,
     .field = calc::field::differentialPressureInput},
    {.name = "Label15", .kind = Kind::Label, .parent = Parent::Results,
     .place = {4515, 5085, 735, 375}, .text = text::differentialPressureInput.unit,
     .font = Font::Window, .layer = Layer::Labels},
    {.name = "Shape2_1", .kind = Kind::ResultBorder, .parent = Parent::Results,
     .place = {240, 5640, 5295, 735}, .layer = Layer::ResultBorders},
    {.name = "Label10", .kind = Kind::Label, .parent = Parent::Results,
     .place = {630, 5805, 1095, 495}, .text = text::massFlowResult.caption, .font = Font::Label,
     .layer = Layer::Labels},
    {.name = "Text2_8", .kind = Kind::Field, .parent = Parent::Results,
     .place = {2040, 5760, 2055, 495}, .font = Font::Window,
     .accessibleName = text::massFlowResult.accessibleName,
     .accessibleDescription = text::massFlowResult.unit, .field = calc::field::massFlowResult},
    {.name = "Label19", .kind = Kind::Label, .parent = Parent::Results,
     .place = {4500, 5850, 855, 375}, .text = text::massFlowResult.unit, .font = Font::Window,
     .layer = Layer::Labels},
};
// clang-format on

/// The focus order of Tab, every control that takes the focus once. The toolkit's first focus
/// is its first control: the list holds every control that takes the focus, so each of them
/// comes after the first in the focus chain.
inline constexpr std::string_view tabOrder[] = {
    "Option1_0", "Option1_1", "Command2", "Command1", "Text2_0", "Text2_1",
    "Text2_2",   "Text2_3",   "Text2_4",  "Text2_5",  "Text2_6", "Command3",
    "Text2_7",   "Text2_8",   "Text2_9",  "Picture1", "List1",   "Text2_10",
};

/// The row of the control named `name`, or -1.
constexpr int rowOf(std::string_view name) {
    for (std::size_t row = 0; row < std::size(controls); ++row) {
        if (controls[row].name == name)
            return static_cast<int>(row);
    }
    return -1;
}

/// The row of field `index`, or -1.
constexpr int fieldRow(int index) {
    for (std::size_t row = 0; row < std::size(controls); ++row) {
        if (controls[row].kind == Kind::Field && controls[row].field == index)
            return static_cast<int>(row);
    }
    return -1;
}

namespace check {

/// Whether `name` is "Text2_" and the decimal digits of `index`, the field's name.
constexpr bool isFieldName(std::string_view name, int index) {
    constexpr std::string_view prefix = "Text2_";
    if (!name.starts_with(prefix) || name.size() == prefix.size())
        return false;
    int value = 0;
    for (const char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value == index && (name[prefix.size()] != '0' || name.size() == prefix.size() + 1);
}

constexpr bool fieldsNamedByTheirIndex() {
    for (const Control& control : controls) {
        if ((control.kind == Kind::Field) != (control.field >= 0))
            return false;
        if (control.kind == Kind::Field && !isFieldName(control.name, control.field))
            return false;
    }
    for (int index = 0; index < calc::field::count; ++index) {
        const auto rows = std::count_if(std::begin(controls), std::end(controls),
                                        [&](const Control& c) { return c.field == index; });
        if (rows != 1)
            return false;
    }
    return true;
}

constexpr bool framesBeforeWhatTheyHold() {
    for (std::size_t row = 0; row < std::size(controls); ++row) {
        if (controls[row].parent == Parent::Window)
            continue;
        const bool made = std::any_of(controls, controls + row, [&](const Control& c) {
            return c.kind == Kind::Frame && c.frame == controls[row].parent;
        });
        if (!made)
            return false;
    }
    return true;
}

constexpr bool placesNotNegative() {
    return std::all_of(std::begin(controls), std::end(controls), [](const Control& c) {
        return c.place.left >= 0 && c.place.top >= 0 && c.place.width >= 0 && c.place.height >= 0;
    });
}

constexpr bool overlap(const Twips& a, const Twips& b) {
    const auto within = [](int aFrom, int aSize, int bFrom, int bSize) {
        return twipsToPixels(aFrom) < twipsToPixels(bFrom) + twipsToPixels(bSize) &&
               twipsToPixels(bFrom) < twipsToPixels(aFrom) + twipsToPixels(aSize);
    };
    return within(a.left, a.width, b.left, b.width) && within(a.top, a.height, b.top, b.height);
}

/// No two siblings of one layer overlap, so the order of the rows says nothing about which
/// of two lies above the other.
constexpr bool layersAreFlat() {
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        for (std::size_t j = i + 1; j < std::size(controls); ++j) {
            const Control& a = controls[i];
            const Control& b = controls[j];
            if (a.parent == b.parent && a.layer == b.layer && overlap(a.place, b.place))
                return false;
        }
    }
    return true;
}

constexpr bool takesFocus(Kind kind) {
    switch (kind) {
        case Kind::Field:
        case Kind::List:
        case Kind::Option:
        case Kind::ComputeButton:
        case Kind::ExitButton:
        case Kind::Banner:
            return true;
        default:
            return false;
    }
}

constexpr bool tabOrderHoldsEachFocusOnce() {
    for (const std::string_view name : tabOrder) {
        if (rowOf(name) < 0 || !takesFocus(controls[rowOf(name)].kind))
            return false;
    }
    for (const Control& control : controls) {
        const auto listed = std::count(std::begin(tabOrder), std::end(tabOrder), control.name);
        if (listed != (takesFocus(control.kind) ? 1 : 0))
            return false;
    }
    return true;
}

}  // namespace check

static_assert(check::fieldsNamedByTheirIndex(),
              "each field row is named Text2_<its calc::field index>, one row per field");
static_assert(check::framesBeforeWhatTheyHold(), "a frame's row comes before the rows it holds");
static_assert(check::placesNotNegative(),
              "a place is negative, which twipsToPixels does not round");
static_assert(check::layersAreFlat(), "two siblings of one layer overlap");
static_assert(check::tabOrderHoldsEachFocusOnce(),
              "tabOrder names every control that takes the focus, once");

}  // namespace ui
