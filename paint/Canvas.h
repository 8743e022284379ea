#pragma once
// TCanvas: the drawing operations of the play field over a retained QImage.
// Pen (colour, width), brush (solid or clear), font and the current point
// last from one call to the next, across paints and outside them. Every
// operation adds what it touched to the dirty region, which the field puts
// on screen and then resets.
//
// Coordinates are logical field pixels; the image holds device pixels. A
// point (x, y) names the centre of its pixel, and a box (x1, y1)-(x2, y2)
// covers the pixels x1..x2-1 and y1..y2-1. Drawing is not antialiased (text
// is), so every pixel is either drawn or not. Shapes of any size are accepted
// and cost no more than small ones: only the part that crosses the field is
// rasterised.

#include "core/Types.h"
#include "paint/LineStamps.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

#include <cstdint>

class QBrush;
class QPainter;
class QPen;
class QRectF;
struct TEllipseShape;

enum class TBrushStyle { bsSolid, bsClear };

class TCanvas {
 public:
  // The surface is width x height logical pixels at the given device pixel ratio.
  TCanvas(int width, int height, qreal devicePixelRatio = 1.0);

  const QImage& Image() const { return FImage; }
  QImage& Image() { return FImage; }
  // A new surface; the old picture is carried over, scaled.
  void Resize(int width, int height, qreal devicePixelRatio);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // Drawing state.
  TColor PenColor = clBlack;
  std::int32_t PenWidth = 1;  // pixels; below 1 draws as 1
  TColor BrushColor = clWhite;
  TBrushStyle BrushStyle = TBrushStyle::bsSolid;
  QFont Font;
  TColor FontColor = clBlack;
  TPoint PenPos;

  void MoveTo(std::int32_t x, std::int32_t y);
  void LineTo(std::int32_t x, std::int32_t y);
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  // Counter-clockwise from where the ray to (x3, y3) meets the ellipse to the ray to (x4, y4).
  void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
           std::int32_t y3, std::int32_t x4, std::int32_t y4);
  void RoundRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                 std::int32_t w, std::int32_t h);
  void FillRect(const QRect& rect);  // with the brush, no outline
  void TextOut(std::int32_t x, std::int32_t y, const QString& text);
  std::int32_t TextWidth(const QString& text) const;

  // What the drawing since the last TakeDirty touched, in logical pixels: a
  // few rectangles, so a ring's outline does not bring its whole inside.
  QRegion TakeDirty();
  QRegion Dirty() const { return FDirty; }

 private:
  double HalfPen() const;
  QPen Pen() const;
  QBrush InsideBrush(double innerRadius, bool fill) const;
  bool BrushFills() const { return BrushStyle == TBrushStyle::bsSolid; }
  QRectF Field() const;
  QRectF FieldGrownByPen() const;
  QRectF SafeArea() const;
  void PreparePainter(QPainter& painter) const;
  void Touch(const QRectF& area);
  // Marks the bands along the outline.
  void TouchOutline(const TEllipseShape& shape, double halfPen);
  void FillField();
  void DrawEllipseOutline(const TEllipseShape& shape, double from, double sweep, bool fill);
  void DrawRing(const TEllipseShape& circle, double halfPen);

  int FWidth;
  int FHeight;
  QImage FImage;
  QRegion FDirty;
  TLineStamps FLineStamps;
};
