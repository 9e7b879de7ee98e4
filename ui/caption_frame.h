#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace ui {

/// A frame with its caption set into the top border line, the border an etched rectangle
/// running through the middle of the caption band; children are placed from its top-left,
/// caption band included. (A plain widget: the toolkit's group box adds nothing used here but
/// start-up cost.)
class CaptionFrame : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    QString title() const { return title_; }
    void setTitle(const QString& title);
    /// The caption's box at the top left, cut out of the border line.
    QRect captionRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString title_;
};

}  // namespace ui
