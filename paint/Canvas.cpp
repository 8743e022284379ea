#include "paint/Canvas.h"

#include "core/SafeMath.h"
#include "paint/CanvasGeometry.h"
#include "paint/Colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Qt's raster engine is exact and fast well inside +-32767 device pixels; a
// shape that reaches further out than this many logical pixels beyond the
// field is cut down to its visible part first.
constexpr double SafeMargin = 4096;
constexpr std::int32_t MaxPenWidth = 1024;
constexpr double Degrees = 360 / TwoPi;
// Circles at least this big are drawn by DrawRing; smaller ones, such as the
// start marker, keep the pixels of Qt's own stroke.
constexpr double MinSpanRingRadius = 16;

// A box (x1, y1)-(x2, y2) in either corner order, covering pixels left..right-1.
struct TBox {
  double Left, Top, Right, Bottom;
  TBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
      : Left(std::min(x1, x2)), Top(std::min(y1, y2)), Right(std::max(x1, x2)),
        Bottom(std::max(y1, y2)) {}
  bool IsEmpty() const { return Left == Right || Top == Bottom; }
  // The shape's outline runs through the centres of the box's outer pixels.
  QRectF Outline() const {
    return QRectF(Left + 0.5, Top + 0.5, Right - Left - 1, Bottom - Top - 1);
  }
  TEllipseShape Ellipse() const {
    return {(Left + Right) / 2, (Top + Bottom) / 2, (Right - Left - 1) / 2,
            (Bottom - Top - 1) / 2};
  }
};

QPointF PixelCentre(std::int32_t x, std::int32_t y) { return QPointF(x + 0.5, y + 0.5); }

QRectF Grown(const QRectF& r, double by) { return r.adjusted(-by, -by, by, by); }

}  // namespace

TCanvas::TCanvas(int width, int height, qreal devicePixelRatio) : FWidth(0), FHeight(0) {
  Resize(width, height, devicePixelRatio);
}

void TCanvas::Resize(int width, int height, qreal devicePixelRatio) {
  const QImage old = FImage;
  FWidth = std::max(width, 0);
  FHeight = std::max(height, 0);
  FImage = QImage(static_cast<int>(std::ceil(FWidth * devicePixelRatio)),
                  static_cast<int>(std::ceil(FHeight * devicePixelRatio)), QImage::Format_RGB32);
  FImage.setDevicePixelRatio(devicePixelRatio);
  FImage.fill(Qt::white);
  if (!old.isNull()) {
    QPainter painter(&FImage);
    painter.drawImage(QRectF(0, 0, old.deviceIndependentSize().width(),
                             old.deviceIndependentSize().height()),
                      old);
  }
  FDirty = QRect(0, 0, FWidth, FHeight);
}

double TCanvas::HalfPen() const { return std::clamp(PenWidth, 1, MaxPenWidth) / 2.0; }

QPen TCanvas::Pen() const {
  return QPen(ToQColor(PenColor), std::clamp(PenWidth, 1, MaxPenWidth), Qt::SolidLine,
              Qt::RoundCap, Qt::RoundJoin);
}

// The brush for the inside of a closed outline. A pen at least as wide as the
// shape covers all of its inside, which the stroke alone would leave open in
// the middle.
QBrush TCanvas::InsideBrush(double innerRadius, bool fill) const {
  if (HalfPen() >= innerRadius) return QBrush(ToQColor(PenColor));
  return fill ? QBrush(ToQColor(BrushColor)) : QBrush(Qt::NoBrush);
}

QRectF TCanvas::Field() const { return QRectF(0, 0, FWidth, FHeight); }

// A pen line whose centre stays outside this never touches the field.
QRectF TCanvas::FieldGrownByPen() const { return Grown(Field(), HalfPen() + 2); }

QRectF TCanvas::SafeArea() const { return Grown(Field(), SafeMargin); }

void TCanvas::PreparePainter(QPainter& painter) const {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
}

void TCanvas::Touch(const QRectF& area) {
  const QRectF r = Grown(area, 1).intersected(Field());
  if (r.isEmpty()) return;
  const int left = static_cast<int>(std::floor(r.left()));
  const int top = static_cast<int>(std::floor(r.top()));
  const int right = static_cast<int>(std::ceil(r.right()));
  const int bottom = static_cast<int>(std::ceil(r.bottom()));
  FDirty += QRect(left, top, right - left, bottom - top);
}

void TCanvas::TouchOutline(const TEllipseShape& shape, double halfPen) {
  // Only the pixels near the outline change: they are marked in bands of
  // rows, one box a band for each piece of the outline that the field
  // shows. An outline the field shows whole is one piece, so its boxes take
  // in its inside too; the crash ring, which would pay for that on every
  // tick, marks its own rows instead (DrawRing). Qt draws the ellipse as
  // four cubic curves, which stray outwards from the true one by under
  // 0.03 % of its radius.
  constexpr int bandHeight = 8;
  const double reach = halfPen + 2 + 3e-4 * std::max(shape.A, shape.B);
  for (const QRectF& band : OutlineBands(shape, Field(), reach, bandHeight)) {
    const int left = std::max(static_cast<int>(std::floor(band.left())), 0);
    const int right = std::min(static_cast<int>(std::ceil(band.right())), FWidth);
    const int top = std::max(static_cast<int>(std::floor(band.top())), 0);
    const int bottom = std::min(static_cast<int>(std::ceil(band.bottom())), FHeight);
    if (left >= right || top >= bottom) continue;
    FDirty += QRect(left, top, right - left, bottom - top);
  }
}

QRegion TCanvas::TakeDirty() { return std::exchange(FDirty, QRegion()); }

void TCanvas::FillField() {
  QPainter painter(&FImage);
  painter.fillRect(Field(), ToQColor(BrushColor));
  Touch(Field());
}

void TCanvas::MoveTo(std::int32_t x, std::int32_t y) { PenPos = {x, y}; }

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
  const TPoint from = PenPos;
  PenPos = {x, y};
  if (from == PenPos) return;
  const QLineF whole(PixelCentre(from.X, from.Y), PixelCentre(x, y));
  const auto line = ClipLine(whole.p1(), whole.p2(), FieldGrownByPen());
  if (!line) return;
  const QPen pen = Pen();
  if (*line != whole || !FLineStamps.Draw(FImage, from.X, from.Y, x, y, pen)) {
    QPainter painter(&FImage);
    PreparePainter(painter);
    painter.setPen(pen);
    painter.drawLine(*line);
  }
  Touch(Grown(QRectF(line->p1(), line->p2()).normalized(), HalfPen()));
}

void TCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const TBox box(x1, y1, x2, y2);
  if (box.IsEmpty()) return;
  DrawEllipseOutline(box.Ellipse(), 0, TwoPi, BrushFills());
}

void TCanvas::Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                  std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  const TBox box(x1, y1, x2, y2);
  if (box.IsEmpty()) return;
  const TEllipseShape shape = box.Ellipse();
  const double from = shape.ParameterTowards(PixelCentre(x3, y3));
  const double to = shape.ParameterTowards(PixelCentre(x4, y4));
  const double sweep = to > from ? to - from : to - from + TwoPi;  // equal rays: all of it
  DrawEllipseOutline(shape, from, sweep, false);
}

void TCanvas::DrawEllipseOutline(const TEllipseShape& shape, double from, double sweep,
                                 bool fill) {
  const double halfPen = HalfPen();
  const QRectF reach = Grown(shape.Box(), halfPen + 1);
  if (!reach.intersects(Field())) return;

  // A ring around the whole field: its outline lies beyond every corner.
  const QRectF field = Field();
  const bool outlineMisses = std::ranges::all_of(
      std::array{field.topLeft(), field.topRight(), field.bottomLeft(), field.bottomRight()},
      [&](QPointF corner) { return shape.Contains(corner, -(halfPen + 1)); });
  if (outlineMisses) {
    if (fill) FillField();
    return;
  }

  if (sweep >= TwoPi && !fill && shape.A == shape.B && shape.A >= MinSpanRingRadius &&
      halfPen < shape.A && SafeArea().contains(reach)) {
    DrawRing(shape, halfPen);
    return;
  }

  QPainter painter(&FImage);
  PreparePainter(painter);
  if (SafeArea().contains(reach)) {
    const QRectF rect = shape.Box();
    painter.setPen(Pen());
    if (sweep >= TwoPi) {
      const QBrush inside = InsideBrush(std::min(shape.A, shape.B), fill);
      painter.setBrush(inside);
      painter.drawEllipse(rect);
      if (inside.style() == Qt::NoBrush)
        TouchOutline(shape, halfPen);
      else
        Touch(reach);
    } else {
      QPainterPath path;
      path.arcMoveTo(rect, from * Degrees);
      path.arcTo(rect, from * Degrees, sweep * Degrees);
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(path);
      Touch(Grown(path.controlPointRect(), halfPen));
    }
    return;
  }

  // Too big for QPainter: fill and stroke only what crosses the field.
  if (fill) {
    const QPolygonF inside = InsideWithin(shape, Grown(field, 1));
    if (!inside.isEmpty()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(ToQColor(BrushColor));
      painter.drawPolygon(inside);
      Touch(inside.boundingRect());
    }
  }
  painter.setPen(Pen());
  painter.setBrush(Qt::NoBrush);
  const auto pieces =
      Intersect(VisibleIntervals(shape, FieldGrownByPen()), ArcIntervals(from, sweep));
  for (const TInterval& piece : pieces) {
    const QPolygonF points = SampleOutline(shape, piece.From, piece.To);
    painter.drawPolyline(points);
    Touch(Grown(points.boundingRect(), halfPen));
  }
}

// The pixels whose centres lie within half a pen of the circle, filled row
// by row: what Qt's stroke of it covers but for a pixel here and there on the
// edges, at a fraction of the cost, which matters for the crash ring that
// grows on every tick. The runs it fills are marked dirty themselves, in
// bands of rows with one box for the runs left of the centre and one for
// those right of it. The pixels marked travel to the X server inside its
// requests, and each rectangle has its cost too: bands of 4 to 64 rows were
// measured with rings of radius 100 to 500 across the field, and 32 cost least.
void TCanvas::DrawRing(const TEllipseShape& circle, double halfPen) {
  constexpr int bandHeight = 32;  // device rows
  const double ratio = FImage.devicePixelRatio();
  const QRgb color = ToQColor(PenColor).rgb();
  uchar* const bits = FImage.bits();
  const qsizetype stride = FImage.bytesPerLine();
  struct TBox {
    int Left = INT_MAX, Top = INT_MAX, Right = -1, Bottom = -1;  // device pixels, inclusive
  };
  std::vector<std::array<TBox, 2>> bands((FImage.height() + bandHeight - 1) / bandHeight);
  const double centre = circle.Cx * ratio - 0.5;
  // Inlined: there is one call for each row the ring crosses.
  ForEachRingSpan(circle.Cx * ratio, circle.Cy * ratio, (circle.A - halfPen) * ratio,
                  (circle.A + halfPen) * ratio, FImage.width(), FImage.height(),
                  [&](int row, int left, int right) __attribute__((always_inline)) {
                    QRgb* const pixels = reinterpret_cast<QRgb*>(bits + row * stride);
                    std::fill(pixels + left, pixels + right + 1, color);
                    TBox& box = bands[row / bandHeight][left + right > 2 * centre];
                    box.Left = std::min(box.Left, left);
                    box.Right = std::max(box.Right, right);
                    box.Top = std::min(box.Top, row);
                    box.Bottom = std::max(box.Bottom, row);
                  });
  const QRect field(0, 0, FWidth, FHeight);
  for (const auto& band : bands) {
    for (const TBox& box : band) {
      if (box.Right < box.Left) continue;
      const QPoint topLeft(static_cast<int>(std::floor(box.Left / ratio)),
                           static_cast<int>(std::floor(box.Top / ratio)));
      const QPoint end(static_cast<int>(std::ceil((box.Right + 1) / ratio)),
                       static_cast<int>(std::ceil((box.Bottom + 1) / ratio)));
      FDirty += QRect(topLeft, end - QPoint(1, 1)).intersected(field);
    }
  }
}

void TCanvas::RoundRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        std::int32_t w, std::int32_t h) {
  const TBox box(x1, y1, x2, y2);
  if (box.IsEmpty()) return;
  const double halfPen = HalfPen();
  QRectF rect = box.Outline();
  double rx = std::clamp<double>(w, 0, box.Right - box.Left) / 2;
  double ry = std::clamp<double>(h, 0, box.Bottom - box.Top) / 2;
  if (!Grown(rect, halfPen + 1).intersects(Field())) return;
  if (!SafeArea().contains(Grown(rect, halfPen + 1))) {
    // Sides far outside move in to half the safe margin; with corners kept
    // small they stay out of sight, and what crosses the field is unchanged.
    constexpr double cornerLimit = SafeMargin / 8;
    rect = rect.intersected(Grown(Field(), SafeMargin / 2));
    rx = std::min(rx, cornerLimit);
    ry = std::min(ry, cornerLimit);
  }

  QPainter painter(&FImage);
  PreparePainter(painter);
  painter.setPen(Pen());
  painter.setBrush(InsideBrush(std::min(rect.width(), rect.height()) / 2, BrushFills()));
  if (rx > 0 && ry > 0) {
    painter.drawRoundedRect(rect, rx, ry);
  } else {
    painter.drawRect(rect);
  }
  Touch(Grown(rect, halfPen));
}

void TCanvas::FillRect(const QRect& rect) {
  if (!BrushFills() || rect.isEmpty()) return;
  // QRect's own width and height can overflow for extreme corners.
  const std::int64_t left = std::max<std::int64_t>(rect.left(), 0);
  const std::int64_t top = std::max<std::int64_t>(rect.top(), 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{rect.right()} + 1, FWidth);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{rect.bottom()} + 1, FHeight);
  if (left >= right || top >= bottom) return;
  const QRect visible(static_cast<int>(left), static_cast<int>(top),
                      static_cast<int>(right - left), static_cast<int>(bottom - top));
  QPainter painter(&FImage);
  painter.fillRect(visible, ToQColor(BrushColor));
  FDirty += visible;
}

void TCanvas::TextOut(std::int32_t x, std::int32_t y, const QString& text) {
  const QFontMetrics metrics(Font, &FImage);
  const std::int64_t width = metrics.horizontalAdvance(text);
  const int height = metrics.height();
  PenPos = {Saturate(x + width), y};

  const QRectF cell(x, y, static_cast<double>(width), height);
  // Glyphs may overhang their cell a little; far out of sight none can reach it.
  if (!cell.adjusted(-height, -height, height, height).intersects(Field())) return;
  const QRectF ink = QRectF(metrics.boundingRect(text)).translated(x, y + metrics.ascent());
  const QRectF reach = BrushFills() ? cell.united(ink) : ink;
  QPainter painter(&FImage);
  PreparePainter(painter);
  if (BrushFills()) painter.fillRect(cell.intersected(Field()), ToQColor(BrushColor));
  painter.setFont(Font);
  painter.setPen(ToQColor(FontColor));
  painter.drawText(QPointF(x, y + metrics.ascent()), text);
  Touch(reach);
}

std::int32_t TCanvas::TextWidth(const QString& text) const {
  return QFontMetrics(Font, &FImage).horizontalAdvance(text);
}
