/*
 * Paints a bordered rectangle as two solid fills, the pen colour over the whole widget, then the
 * brush colour inset by one pixel.
 */
#include "widgets/Shape.h"

#include "paint/Colors.h"
#include "widgets/Accessibility.h"

#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent) {
  InstallControlAccessibility();
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShape::SetPenColor(TColor color) {
  FPenColor = color;
  update();
}

void TShape::SetBrushColor(TColor color) {
  FBrushColor = color;
  update();
}

void TShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect outline = rect();
  painter.fillRect(outline, ToQColor(FPenColor));
  const QRect inside = outline.adjusted(1, 1, -1, -1);
  // At height 1 the inset height is -1, leaving the pen colour alone.
  if (inside.isValid()) painter.fillRect(inside, ToQColor(FBrushColor));
}
