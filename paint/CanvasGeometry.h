#pragma once
// Geometry behind TCanvas, in continuous field coordinates where the centre of
// pixel (x, y) is (x + 0.5, y + 0.5). Shapes of any size are cut down to the
// part that crosses a clip rectangle, so that QPainter only ever sees small
// coordinates and the work does not grow with the size of the shape.

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

constexpr double TwoPi = 6.283185307179586476925286766559;

// The part of the segment p-q inside clip, or nothing.
std::optional<QLineF> ClipLine(QPointF p, QPointF q, const QRectF& clip);

// An axis-aligned ellipse; its outline point at parameter t (radians,
// counter-clockwise on screen, 0 at the right) is At(t).
struct TEllipseShape {
  double Cx = 0, Cy = 0;  // centre
  double A = 0, B = 0;    // half-axes, x and y

  QPointF At(double t) const;
  // The parameter of the outline point on the ray from the centre through p.
  double ParameterTowards(QPointF p) const;
  // Whether p lies strictly inside the ellipse grown by margin on both axes
  // (a negative margin shrinks it).
  bool Contains(QPointF p, double margin = 0) const;
  QRectF Box() const { return QRectF(Cx - A, Cy - B, 2 * A, 2 * B); }
};

struct TInterval {
  double From = 0, To = 0;  // From < To, within [0, 2pi]
};

// The pieces of the outline, as parameter intervals in [0, 2pi], that lie inside clip.
std::vector<TInterval> VisibleIntervals(const TEllipseShape& e, const QRectF& clip);

// The arc from parameter `from` counter-clockwise through `sweep` (0 < sweep <= 2pi)
// as intervals in [0, 2pi].
std::vector<TInterval> ArcIntervals(double from, double sweep);

// The common parts of two sets of intervals.
std::vector<TInterval> Intersect(const std::vector<TInterval>& a, const std::vector<TInterval>& b);

// Where the outline reaches inside clip: every point within `reach` of it
// lies in one of these boxes, which stand in horizontal bands of at most
// bandHeight rows (from the top of clip), one box per piece of outline
// crossing a band.
std::vector<QRectF> OutlineBands(const TEllipseShape& e, const QRectF& clip, double reach,
                                 int bandHeight);

// Points along the outline from t0 to t1, close enough that straight segments
// between them stray from the curve by under a tenth of a pixel.
QPolygonF SampleOutline(const TEllipseShape& e, double t0, double t1);

// The inside of the ellipse within clip, as a polygon of one left and one right
// point per pixel row (empty when they do not meet).
QPolygonF InsideWithin(const TEllipseShape& e, const QRectF& clip);

// The pixels of a width x height grid whose centres lie between two circles
// about (cx, cy), radii inner <= outer: calls span(row, left, right) for each
// run of them, columns left..right inclusive, two runs at most in each row.
// Only the rows the ring crosses are visited, and not in order: two rows that
// mirror each other about the centre have the same runs, and come together.
template <class Span>
void ForEachRingSpan(double cx, double cy, double inner, double outer, int width, int height,
                     Span&& span) {
  if (!(outer >= 0) || width <= 0 || height <= 0) return;
  // Within [-1, size] a coordinate's floor and ceiling are cheap to take.
  const auto floorIn = [](double x, int size) {
    x = std::clamp(x, -1.0, static_cast<double>(size));
    const int i = static_cast<int>(x);
    return i > x ? i - 1 : i;
  };
  const auto ceilIn = [](double x, int size) {
    x = std::clamp(x, -1.0, static_cast<double>(size));
    const int i = static_cast<int>(x);
    return i < x ? i + 1 : i;
  };
  // Half the chord at distance dy from the centre, exact where it grazes.
  const auto halfChord = [](double r, double dy) { return std::sqrt((r - dy) * (r + dy)); };
  // Pixel x is in when its centre x + 0.5 lies within [cx - xo, cx + xo] and
  // not strictly within (cx - xi, cx + xi): x itself within [mid - xo, mid +
  // xo] and not within (mid - xi, mid + xi). A run that lies wholly beside
  // the grid is passed over before its ends are taken.
  const double mid = cx - 0.5;
  const double lastColumn = width - 1;
  const int top = std::max(floorIn(cy - outer - 0.5, height), 0);
  const int bottom = ceilIn(cy + outer, height);
  // When 2 cy is whole, rows row and 2 cy - 1 - row lie exactly as far from
  // the centre, and the upper one's runs serve both.
  const double twice = 2 * cy;
  const bool mirrored = twice == std::floor(twice) && std::abs(twice) < (1 << 30);
  const int mirrorSum = mirrored ? static_cast<int>(twice) - 1 : 0;
  for (int row = top; row < bottom; ++row) {
    const int mirror = mirrored ? mirrorSum - row : -1;
    if (mirror < row && mirror >= top) continue;  // done with its mirror
    const bool both = mirror > row && mirror < bottom;
    const auto run = [&](int left, int right) __attribute__((always_inline)) {
      span(row, left, right);
      if (both) span(mirror, left, right);
    };
    const double dy = std::abs(row + 0.5 - cy);
    if (dy > outer) continue;
    const double xo = halfChord(outer, dy);
    if (mid + xo < 0 || mid - xo > lastColumn) continue;
    const int first = std::max(ceilIn(mid - xo, width), 0);
    const int last = std::min(floorIn(mid + xo, width), width - 1);
    if (dy >= inner) {
      if (first <= last) run(first, last);
      continue;
    }
    const double xi = halfChord(inner, dy);
    if (mid - xi >= 0) {
      const int end = std::min(floorIn(mid - xi, width), width - 1);
      if (first <= end) run(first, end);
    }
    if (mid + xi <= lastColumn) {
      const int begin = std::max(ceilIn(mid + xi, width), 0);
      if (begin <= last) run(begin, last);
    }
  }
}
