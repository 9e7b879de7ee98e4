#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "calc/calculation.h"

class QRadioButton;

namespace ui {

class CaptionFrame;
class CategoryList;
class FieldEdit;
class PictureBox;
class PictureButton;

/// The program's one window. Its eleven fields are the only state; the compute buttons hand
/// them to the calculation core through the WindowPort operations.
class Form1 : public QWidget, public calc::WindowPort {
    Q_OBJECT
  public:
    explicit Form1(QWidget* parent = nullptr);

    std::string fieldText(int index) const override;
    void setFieldText(int index, const std::string& text) override;
    std::string selectedCategory() const override;
    void showMessage(const std::string& text) override;

  private:
    void createControls();
    void wireEvents();
    void arrangeTabOrder();
    void load();
    void applyMode();
    /// The enable steps of one mode, in their fixed order.
    void enableModeControls(calc::Mode mode);
    void checkFieldEntry(int index);
    void selectFieldText(int index);
    void centreOnScreen();

    std::array<FieldEdit*, calc::field::count> fields_{};
    std::array<QRadioButton*, 2> options_{};
    CaptionFrame* frame1_ = nullptr;
    CaptionFrame* frame2_ = nullptr;
    CategoryList* list1_ = nullptr;
    PictureButton* command1_ = nullptr;
    PictureButton* command2_ = nullptr;
    PictureButton* command3_ = nullptr;
    PictureBox* picture1_ = nullptr;
};

}  // namespace ui
