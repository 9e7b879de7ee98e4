#pragma once

#include <QWidget>
#include <array>

#include "calc/request.h"

class QButtonGroup;
class QRadioButton;

namespace ui {

class CategoryList;
class FieldEdit;
class PictureButton;

/// The widgets of the control table that the window works with, each in the member of its
/// role.
struct WindowWidgets {
    std::array<FieldEdit*, calc::field::count> fields{};
    /// The mode pair; each option's id is its calc::Mode.
    QButtonGroup* modeOptions = nullptr;
    CategoryList* categoryList = nullptr;
    PictureButton* solveFlowButton = nullptr;
    PictureButton* solveDifferentialPressureButton = nullptr;
    PictureButton* exitButton = nullptr;

    QRadioButton* modeOption(calc::Mode mode) const;
    /// The enable steps of one mode, in their fixed order.
    void enableMode(calc::Mode mode) const;
    /// The mode shown: the enabled compute button's.
    calc::Mode shownMode() const;
};

/// Every row of the control table made on `window`, with its name, place, font, text and
/// accessible name, stacked by its layer and in the tab order.
WindowWidgets buildWidgets(QWidget& window);

}  // namespace ui
