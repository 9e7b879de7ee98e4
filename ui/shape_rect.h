#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

/// A plain rectangle border drawn inside its bounds; it takes no input and screen readers do
/// not see it.
class ShapeRect : public QWidget {
    Q_OBJECT
  public:
    ShapeRect(const QColor& colour, int lineWidth, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
    int lineWidth_;
};

}  // namespace ui
