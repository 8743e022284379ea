#pragma once
// TLineStamps: the device pixels Qt's stroke gives a short line, kept by the
// line's shape. A line of the same vector, pen and whole-number density
// elsewhere covers the same pixels moved by whole device pixels, so a shape
// that keeps coming is stroked by Qt once more, on a small image of its
// own, and copied after that: the trail's segment of every tick costs a few
// rows of pixels instead of a painter and a stroke.

#include <QImage>
#include <QPen>

#include <cstdint>
#include <unordered_map>
#include <vector>

class TLineStamps {
 public:
  // Draws the line between the centres of logical pixels (x1, y1) and
  // (x2, y2) with pen (its colour, width, caps and joins) on image, as
  // QPainter without antialiasing would. False, drawing nothing, for a line
  // whose shape is not kept yet, one it does not keep (long, a wide pen, or
  // a density that is not whole) and one that reaches past the image's
  // edges, where Qt's clipping may take its pixels otherwise.
  bool Draw(QImage& image, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
            const QPen& pen);

 private:
  struct TSpan {
    int Row, Left, Right;  // device pixels from the line's start, inclusive
  };
  struct TStamp {
    bool Made = false;  // stroked; until then, how often the shape was met
    int Meetings = 0;
    std::vector<TSpan> Spans;
    int Top = 0, Bottom = -1, Left = 0, Right = -1;  // their bounds
  };
  static TStamp Stroke(int dx, int dy, const QPen& pen, qreal ratio);

  std::unordered_map<std::uint32_t, TStamp> FStamps;
};
