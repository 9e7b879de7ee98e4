#pragma once

#include <QPixmap>
#include <QPushButton>

#include "ui/picture.h"

namespace ui {

/// A push button that shows a picture and no text: centred, unscaled, clipped to the face
/// inside the bevel, in the style's disabled look when disabled; on a screen of higher
/// density the picture drawn at twice the size. Enter, Return and Space press it when it has
/// the focus, as a Windows button.
class PictureButton : public QPushButton {
    Q_OBJECT
  public:
    PictureButton(const Picture& picture, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Picture picture_;
    QPixmap disabledPicture_;
    /// Which of the pictures disabledPicture_ was made from.
    qint64 disabledFrom_ = 0;
};

}  // namespace ui
