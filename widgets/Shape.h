#pragma once
// TShape: a rectangle outlined with a one-pixel pen and filled with a brush;
// one pixel high, it is the line under the status bar.

#include "core/Types.h"

#include <QWidget>

class TShape : public QWidget {
  Q_OBJECT

 public:
  explicit TShape(QWidget* parent = nullptr);

  TColor PenColor() const { return FPenColor; }
  void SetPenColor(TColor color);
  TColor BrushColor() const { return FBrushColor; }
  void SetBrushColor(TColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TColor FPenColor = clBlack;
  TColor FBrushColor = clWhite;
};
