#pragma once

#include <QStringView>

#include "calc/calculation.h"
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

struct Control {
    const char* name;  ///< objectName: what the tests and the window drivers find it by
    Kind kind;
    Parent parent;
    Twips place;
    QStringView text = {};  ///< caption, frame title or a field's start text
    Font font = Font::Inherited;
    QStringView accessibleName = {};
    QStringView accessibleDescription = {};
    /// A field's calc::field index; an option's or compute button's calc::Mode; a frame's
    /// Parent.
    int id = 0;
};

constexpr int id(calc::Mode mode) {
    return static_cast<int>(mode);
}
constexpr int id(Parent frame) {
    return static_cast<int>(frame);
}

/// Every control of the window but the window itself, in the order they are made: siblings
/// made later lie above earlier ones, and the options come first in the focus chain, so the
/// first of the tab order is the toolkit's first focus. (Labels and borders are lowered
/// beneath the rest afterwards.) Every control gets its font before its text: Chinese text
/// measured in the toolkit's default font would send it looking through the system's fonts
/// for a fallback.
// clang-format off
inline constexpr Control controls[] = {
    {"Frame1",    Kind::Frame,         Parent::Window,  {240, 1560, 4935, 5415},
     text::inputsFrame, Font::Frame,
     {}, {}, id(Parent::Inputs)},
    {"Frame2",    Kind::Frame,         Parent::Window,  {5640, 1560, 5775, 6615},
     text::resultsFrame, Font::Frame,
     {}, {}, id(Parent::Results)},
    {"Option1_0", Kind::Option,        Parent::Results, {240, 2340, 1335, 375},
     text::solveDifferentialPressureOption, Font::Option,
     {}, {}, id(calc::Mode::SolveDifferentialPressure)},
    {"Option1_1", Kind::Option,        Parent::Results, {255, 4500, 1335, 375},
     text::solveFlowOption, Font::Option,
     {}, {}, id(calc::Mode::SolveFlow)},
    {"Command3",  Kind::ExitButton,    Parent::Window,  {1830, 7320, 2010, 585},
     {}, Font::Inherited,
     text::exitButton},
    {"Picture1",  Kind::Banner,        Parent::Window,  {2670, 180, 6720, 1245},
     {}, Font::Inherited,
     text::programTitle},

    // The inputs.
    {"Label1",    Kind::Label,         Parent::Inputs,  {480, 705, 1095, 615},
     text::bore.caption, Font::Label},
    {"Text2_0",   Kind::Field,         Parent::Inputs,  {1560, 720, 2055, 495},
     text::zero, Font::Window,
     text::bore.accessibleName, text::bore.unit, calc::field::bore},
    {"Label11",   Kind::Label,         Parent::Inputs,  {3855, 750, 495, 495},
     text::bore.unit, Font::Window},
    {"Label2",    Kind::Label,         Parent::Inputs,  {480, 1620, 1095, 495},
     text::temperature.caption, Font::Label},
    {"Text2_1",   Kind::Field,         Parent::Inputs,  {1560, 1612, 2055, 495},
     text::zero, Font::Window,
     text::temperature.accessibleName, text::temperature.unit, calc::field::temperature},
    {"Label12",   Kind::Label,         Parent::Inputs,  {3840, 1695, 615, 495},
     text::temperature.unit, Font::Window},
    {"Label3",    Kind::Label,         Parent::Inputs,  {480, 2505, 1095, 615},
     text::gaugePressure.caption, Font::Label},
    {"Text2_2",   Kind::Field,         Parent::Inputs,  {1560, 2504, 2055, 495},
     text::zero, Font::Window,
     text::gaugePressure.accessibleName, text::gaugePressure.unit, calc::field::gaugePressure},
    {"Label13",   Kind::Label,         Parent::Inputs,  {3855, 2565, 855, 495},
     text::gaugePressure.unit, Font::Window},
    {"Label23",   Kind::WrappedLabel,  Parent::Inputs,  {120, 3270, 1455, 855},
     text::atmosphericPressure.caption, Font::Label},
    {"Text2_10",  Kind::Field,         Parent::Inputs,  {1560, 3396, 2055, 495},
     text::standardAtmosphere, Font::Window,
     text::atmosphericPressure.accessibleName, text::atmosphericPressure.unit,
     calc::field::atmosphericPressure},
    {"Label22",   Kind::Label,         Parent::Inputs,  {3855, 3450, 855, 495},
     text::atmosphericPressure.unit, Font::Window},
    {"Label8",    Kind::Label,         Parent::Inputs,  {480, 4335, 1095, 615},
     text::categoryCaption, Font::Label},
    {"List1",     Kind::List,          Parent::Inputs,  {1560, 4290, 2055, 495},
     {}, Font::List,
     text::categoryList},

    // The results and the two mode groups.
    {"Label4",    Kind::Label,         Parent::Results, {255, 480, 1815, 495},
     text::density.caption, Font::Label},
    {"Text2_3",   Kind::Field,         Parent::Results, {2040, 420, 2055, 495},
     {}, Font::Window,
     text::density.accessibleName, text::density.unit, calc::field::density},
    {"Label16",   Kind::Label,         Parent::Results, {4500, 480, 975, 495},
     text::density.unit, Font::Window},
    {"Label5",    Kind::Label,         Parent::Results, {330, 1050, 1815, 495},
     text::velocity.caption, Font::Label},
    {"Text2_4",   Kind::Field,         Parent::Results, {2040, 1005, 2055, 495},
     {}, Font::Window,
     text::velocity.accessibleName, text::velocity.unit, calc::field::velocity},
    {"Label17",   Kind::Label,         Parent::Results, {4515, 1050, 735, 495},
     text::velocity.unit, Font::Window},
    {"Label20",   Kind::Label,         Parent::Results, {345, 1620, 1815, 390},
     text::heatFlow.caption, Font::Label},
    {"Text2_9",   Kind::Field,         Parent::Results, {2040, 1590, 2055, 495},
     {}, Font::Window,
     text::heatFlow.accessibleName, text::heatFlow.unit, calc::field::heatFlow},
    {"Label21",   Kind::Label,         Parent::Results, {4500, 1650, 735, 375},
     text::heatFlow.unit, Font::Window},

    // "求差压": the mass flow in, the differential pressure out.
    {"Shape1_0",  Kind::GroupBorder,   Parent::Results, {120, 2280, 5535, 2055}},
    {"Command2",  Kind::ComputeButton, Parent::Results, {2370, 2385, 1335, 405},
     {}, Font::Inherited,
     text::solveDifferentialPressureButton, {}, id(calc::Mode::SolveDifferentialPressure)},
    {"Label6",    Kind::Label,         Parent::Results, {645, 2910, 1095, 495},
     text::massFlowInput.caption, Font::Label},
    {"Text2_5",   Kind::Field,         Parent::Results, {2040, 2880, 2055, 495},
     text::zero, Font::Window,
     text::massFlowInput.accessibleName, text::massFlowInput.unit, calc::field::massFlowInput},
    {"Label18",   Kind::Label,         Parent::Results, {4500, 2925, 855, 375},
     text::massFlowInput.unit, Font::Window},
    {"Shape2_0",  Kind::ResultBorder,  Parent::Results, {240, 3480, 5295, 735}},
    {"Label9",    Kind::Label,         Parent::Results, {630, 3630, 1095, 495},
     text::differentialPressureResult.caption, Font::Label},
    {"Text2_6",   Kind::Field,         Parent::Results, {2040, 3600, 2055, 495},
     {}, Font::Window,
     text::differentialPressureResult.accessibleName, text::differentialPressureResult.unit,
     calc::field::differentialPressureResult},
    {"Label14",   Kind::Label,         Parent::Results, {4530, 3645, 735, 375},
     text::differentialPressureResult.unit, Font::Window},

    // "求流量": the differential pressure in, the mass flow out.
    {"Shape1_1",  Kind::GroupBorder,   Parent::Results, {120, 4440, 5535, 2055}},
    {"Command1",  Kind::ComputeButton, Parent::Results, {2400, 4560, 1335, 405},
     {}, Font::Inherited,
     text::solveFlowButton, {}, id(calc::Mode::SolveFlow)},
    {"Label7",    Kind::Label,         Parent::Results, {615, 5055, 1095, 495},
     text::differentialPressureInput.caption, Font::Label},
    {"Text2_7",   Kind::Field,         Parent::Results, {2040, 5040, 2055, 495},
     text::zero, Font::Window,
     text::differentialPressureInput.accessibleName, text::differentialPressureInput.unit,
     calc::field::differentialPressureInput},
    {"Label15",   Kind::Label,         Parent::Results, {4515, 5085, 735, 375},
     text::differentialPressureInput.unit, Font::Window},
    {"Shape2_1",  Kind::ResultBorder,  Parent::Results, {240, 5640, 5295, 735}},
    {"Label10",   Kind::Label,         Parent::Results, {630, 5805, 1095, 495},
     text::massFlowResult.caption, Font::Label},
    {"Text2_8",   Kind::Field,         Parent::Results, {2040, 5760, 2055, 495},
     {}, Font::Window,
     text::massFlowResult.accessibleName, text::massFlowResult.unit, calc::field::massFlowResult},
    {"Label19",   Kind::Label,         Parent::Results, {4500, 5850, 855, 375},
     text::massFlowResult.unit, Font::Window},
};
// clang-format on

}  // namespace ui
