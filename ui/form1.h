#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculation.h"

class QButtonGroup;
class QRadioButton;

namespace ui {

class CaptionFrame;
class CategoryList;
class FieldEdit;
class PictureBox;
class PictureButton;
struct Control;
struct Looks;

/// Pixels a message box's title bar needs beside its caption: the close button (46 px on
/// Windows 10 and 11), an icon with its margins (about 30 px) and the caption's own margins.
inline constexpr int titleBarAllowance = 96;

/// Where a window whose frame (title bar and borders included) has the size `frame` first goes
/// in a screen's available area: centred where it fits, and in a direction where it is larger
/// than the area, at the area's top or left edge, so that the title bar is on the screen.
QPoint firstPosition(const QRect& available, const QSize& frame);

/// The program's one window. Its eleven fields are the only state; the compute buttons hand
/// them to the calculation core through the WindowPort operations.
class Form1 : public QWidget, public calc::WindowPort {
    Q_OBJECT
  public:
    explicit Form1(QWidget* parent = nullptr);

    std::string fieldText(int index) const override;
    void setFieldText(int index, std::string_view text) override;
    std::string selectedCategory() const override;
    void showMessage(const std::string& text) override;

  private:
    /// The widgets of the control table, row for row.
    std::vector<QWidget*> createControls();
    /// Makes one row of the control table and keeps it in the member of its role.
    QWidget* createControl(const Control& control, const Looks& looks);
    QWidget* parentOf(const Control& control);
    QRadioButton* modeOption(calc::Mode mode) const;
    void wireEvents();
    void arrangeTabOrder(const std::vector<QWidget*>& made);
    void load();
    /// The compute, the exit and the mode of a press, unless a box is open.
    void compute(calc::Mode mode);
    void exit();
    void modeSelected(calc::Mode mode);
    void applyMode();
    /// The enable steps of one mode, in their fixed order.
    void enableModeControls(calc::Mode mode);
    /// A write by the program: the text, checked, shown from its first character.
    void writeField(int index, const QString& text);
    void checkFieldEntry(int index);
    /// The warning for a field whose text is no number, then the focus on it.
    void warnIfNoNumber(int index);
    /// The fields that changed while a box was open, each checked once, one box at a time.
    void checkChangesMadeMeanwhile();
    /// The modal box alone: one OK button, no icon, the program's title.
    void showBox(const QString& text);
    void selectFieldText(int index);
    /// The first position, with the frame the platform draws.
    void placeOnScreen();

    std::array<FieldEdit*, calc::field::count> fields_{};
    /// The mode pair; each option's id is its calc::Mode.
    QButtonGroup* modeOptions_ = nullptr;
    CaptionFrame* inputsFrame_ = nullptr;
    CaptionFrame* resultsFrame_ = nullptr;
    CategoryList* categoryList_ = nullptr;
    PictureButton* solveFlowButton_ = nullptr;
    PictureButton* solveDifferentialPressureButton_ = nullptr;
    PictureButton* exitButton_ = nullptr;
    PictureBox* banner_ = nullptr;
    /// Message boxes open now: one at most, as a box is shown only while none is open.
    int openBoxes_ = 0;
    /// Fields whose text changed while a box was open, in the order they first changed.
    std::vector<int> changedMeanwhile_;
};

}  // namespace ui
