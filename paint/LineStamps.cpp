#include "paint/LineStamps.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int MaxReach = 63;     // logical pixels along either axis
constexpr int MaxPenWidth = 15;  // logical pixels
constexpr int MaxRatio = 4;
constexpr std::size_t MaxStamps = 4096;  // a few hundred are met in a game

}  // namespace

bool TLineStamps::Draw(QImage& image, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2, const QPen& pen) {
  const qreal ratio = image.devicePixelRatio();
  const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
  const int width = static_cast<int>(pen.widthF());
  if (std::abs(dx) > MaxReach || std::abs(dy) > MaxReach || width != pen.widthF() ||
      width < 1 || width > MaxPenWidth || ratio != std::floor(ratio) || ratio < 1 ||
      ratio > MaxRatio || pen.capStyle() != Qt::RoundCap || pen.joinStyle() != Qt::RoundJoin ||
      pen.style() != Qt::SolidLine) {
    return false;
  }
  const int scale = static_cast<int>(ratio);
  const std::uint32_t key = static_cast<std::uint32_t>(dx + MaxReach) |
                            static_cast<std::uint32_t>(dy + MaxReach) << 7 |
                            static_cast<std::uint32_t>(width) << 14 |
                            static_cast<std::uint32_t>(scale) << 18;
  if (FStamps.size() >= MaxStamps && !FStamps.contains(key)) FStamps.clear();
  // Making a stamp costs about two strokes, so only a shape that keeps
  // coming is kept: the trail's, from its third meeting on, while the title,
  // which draws its logo twice, strokes each line where it lies.
  TStamp& stamp = FStamps[key];
  if (!stamp.Made) {
    if (++stamp.Meetings < 3) return false;
    stamp = Stroke(static_cast<int>(dx), static_cast<int>(dy), pen, ratio);
  }
  const std::int64_t left = std::int64_t{x1} * scale, top = std::int64_t{y1} * scale;
  if (stamp.Spans.empty() || left + stamp.Left < 0 || top + stamp.Top < 0 ||
      left + stamp.Right >= image.width() || top + stamp.Bottom >= image.height()) {
    return false;
  }
  const QRgb color = pen.color().rgb();
  for (const TSpan& span : stamp.Spans) {
    QRgb* const pixels = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(top + span.Row)));
    std::fill(pixels + left + span.Left, pixels + left + span.Right + 1, color);
  }
  return true;
}

// Qt strokes the line on a small image of its own, starting at a pixel whose
// device position is whole, as the line's start on the field is.
TLineStamps::TStamp TLineStamps::Stroke(int dx, int dy, const QPen& pen, qreal ratio) {
  const int margin = MaxPenWidth;
  const int startX = margin + std::max(-dx, 0), startY = margin + std::max(-dy, 0);
  QImage scratch((std::abs(dx) + 2 * margin + 1) * static_cast<int>(ratio),
                 (std::abs(dy) + 2 * margin + 1) * static_cast<int>(ratio), QImage::Format_RGB32);
  scratch.setDevicePixelRatio(ratio);
  scratch.fill(Qt::black);
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen white = pen;
    white.setColor(Qt::white);
    painter.setPen(white);
    painter.drawLine(QPointF(startX + 0.5, startY + 0.5), QPointF(startX + dx + 0.5, startY + dy + 0.5));
  }
  const int originX = startX * static_cast<int>(ratio), originY = startY * static_cast<int>(ratio);
  TStamp stamp;
  stamp.Made = true;
  for (int y = 0; y < scratch.height(); ++y) {
    const QRgb* const pixels = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < scratch.width(); ++x) {
      if (pixels[x] == qRgb(0, 0, 0)) continue;
      int end = x;
      while (end + 1 < scratch.width() && pixels[end + 1] != qRgb(0, 0, 0)) ++end;
      const TSpan span{y - originY, x - originX, end - originX};
      if (stamp.Spans.empty()) {
        stamp.Top = span.Row;
        stamp.Left = span.Left;
      }
      stamp.Spans.push_back(span);
      stamp.Bottom = span.Row;
      stamp.Left = std::min(stamp.Left, span.Left);
      stamp.Right = std::max(stamp.Right, span.Right);
      x = end;
    }
  }
  return stamp;
}
