#pragma once

#include <QRadioButton>

namespace ui {

/// One of the mode pair: a radio button that Tab and Shift+Tab reach whichever of the pair is
/// checked. The toolkit takes the Tab stop from the other buttons of an exclusive group when
/// one gets the focus; the arrow keys still move between them and switch the mode.
class ModeOption : public QRadioButton {
    Q_OBJECT
  public:
    using QRadioButton::QRadioButton;

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace ui
