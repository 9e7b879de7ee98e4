#pragma once

#include <QFrame>

#include "ui/picture.h"

namespace ui {

/// A sunken frame showing a picture from the top-left of its inner area, clipped to it; on a
/// screen of higher density the picture drawn at twice the size.
class PictureBox : public QFrame {
    Q_OBJECT
  public:
    PictureBox(const Picture& picture, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Picture picture_;
};

}  // namespace ui
