#pragma once

#include <QLabel>
#include <QStringList>

namespace ui {

/// A static caption, centred in its box by its ink, not by the font's line: the stand-in fonts'
/// lines are taller than the boxes were drawn for, and centring the line pushes the "/" of
/// "t/h" and "GJ/h" out of their 25-pixel boxes. A wrapping caption's lines share the box's
/// height, each at most a font's line apart (Noto Sans CJK's lines of 1.45 em would push the
/// second line of "地    区 大气压：" out of its 57 pixels).
class StaticLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    /// The caption's lines: the one line, or the wrapped lines of a word-wrapping caption.
    QStringList lines() const;
};

}  // namespace ui
