#pragma once

#include <QWidget>
#include <string>
#include <string_view>

#include "calc/calculation.h"
#include "ui/deferred_checks.h"
#include "ui/window_widgets.h"

namespace ui {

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
    void wireEvents();
    void load();
    /// The compute, the exit and the mode of a press, unless a box is open.
    void compute(calc::Mode mode);
    void exit();
    void modeSelected(calc::Mode mode);
    void applyMode();
    /// A write by the program: the text, checked, shown from its first character.
    void writeField(int index, const QString& text);
    /// The warning for a field whose text is no number, then the focus on it.
    void warnIfNoNumber(int index);
    /// The modal box alone; the checks queued meanwhile wait for the caller to run them.
    void showBoxLeavingQueuedChecks(const QString& text);
    /// The modal box, then the checks queued while it was open.
    void showBoxThenQueuedChecks(const QString& text);
    void selectFieldText(int index);

    WindowWidgets widgets_;
    DeferredChecks checks_{[this](int index) { warnIfNoNumber(index); }};
};

}  // namespace ui
