// The trail's segments copied from kept strokes, against Qt's own stroke of
// each segment where it lies: every pixel the same, at every density, pen
// and direction, at the field's edges too, and whether the segment's shape
// was met before or not.
#include "paint/Canvas.h"

#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int W = 48;
constexpr int H = 40;

struct StampCase {
  const char* name;
  qreal dpr;
  int pen;
};

class LineStamps : public ::testing::TestWithParam<StampCase> {};

QImage QtStroke(qreal dpr, int pen, QPoint from, QPoint to, QColor color) {
  QImage image(static_cast<int>(W * dpr), static_cast<int>(H * dpr), QImage::Format_RGB32);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(color, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
  return image;
}

TEST_P(LineStamps, EverySegmentHasThePixelsOfQtsStroke) {
  const StampCase& c = GetParam();
  const TColor color = 0xCC6633;  // blue 0xCC, green 0x66, red 0x33
  TCanvas canvas(W, H, c.dpr);
  canvas.PenColor = color;
  canvas.PenWidth = c.pen;
  std::vector<QPoint> vectors;
  for (int dy = -7; dy <= 7; ++dy)
    for (int dx = -7; dx <= 7; ++dx)
      if (dx != 0 || dy != 0) vectors.emplace_back(dx, dy);  // no move draws nothing
  vectors.insert(vectors.end(), {QPoint(40, 3), QPoint(-30, 35), QPoint(63, -63), QPoint(64, 1)});
  // Each vector from the centre first, then from the edges and corners.
  const QPoint starts[] = {{20, 18}, {0, 0}, {W - 1, H - 1}, {-2, 20}, {20, H + 1}, {3, 37}};
  int differing = 0;
  for (const QPoint& vector : vectors) {
    for (const QPoint& start : starts) {
      const QPoint end = start + vector;
      // Beyond this the canvas cuts the line down to the field first.
      if (end.x() < -2 || end.y() < -2 || end.x() > W + 1 || end.y() > H + 1) continue;
      canvas.Image().fill(Qt::black);
      canvas.MoveTo(start.x(), start.y());
      canvas.LineTo(start.x() + vector.x(), start.y() + vector.y());
      const QImage expected =
          QtStroke(c.dpr, c.pen, start, start + vector, QColor(0x33, 0x66, 0xCC));
      if (canvas.Image() != expected) {
        ++differing;
        ADD_FAILURE() << "from " << start.x() << "," << start.y() << " by " << vector.x() << ","
                      << vector.y();
        if (differing > 5) return;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Segments, LineStamps,
    ::testing::Values(StampCase{"Pen1", 1.0, 1}, StampCase{"Pen3", 1.0, 3},
                      StampCase{"Pen8", 1.0, 8}, StampCase{"Pen15", 1.0, 15},
                      StampCase{"Pen16", 1.0, 16}, StampCase{"Pen3AtTwo", 2.0, 3},
                      StampCase{"Pen1AtTwo", 2.0, 1}, StampCase{"Pen3AtThree", 3.0, 3},
                      StampCase{"Pen3AtOneAndAHalf", 1.5, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
