/*
 * Cuts lines and ellipses down to the part that a clip rectangle shows, so that TCanvas can draw
 * and mark shapes far larger than its field. A place on an outline is a parameter t from 0 to
 * TwoPi, and a stretch that crosses 0 is held as two intervals. For an oversized arc,
 * VisibleIntervals and ArcIntervals are combined by Intersect, and SampleOutline turns each common
 * piece into points. OutlineBands follows the same visible pieces to find the areas to repaint,
 * while InsideWithin builds the polygon for a fill. Nothing is kept between calls.
 */
#include "paint/CanvasGeometry.h"

#include <algorithm>
#include <cmath>

std::optional<QLineF> ClipLine(QPointF p, QPointF q, const QRectF& clip) {
  // Liang-Barsky: p + s (q - p), s in [lo, hi].
  const double dx = q.x() - p.x(), dy = q.y() - p.y();
  double lo = 0, hi = 1;
  // Each edge demands s * denom <= dist: a negative denom raises lo, a positive one lowers hi.
  // From x = -10 to 30 with a clip of 0 to 20, lo becomes 0.25 and hi 0.75. A zero denom means the
  // line runs parallel to the edge, so only its side counts.
  const auto edge = [&](double denom, double dist) {
    if (denom == 0) return dist >= 0;
    const double s = dist / denom;
    if (denom < 0) {
      lo = std::max(lo, s);
    } else {
      hi = std::min(hi, s);
    }
    return lo <= hi;
  };
  if (!edge(-dx, p.x() - clip.left()) || !edge(dx, clip.right() - p.x()) ||
      !edge(-dy, p.y() - clip.top()) || !edge(dy, clip.bottom() - p.y()) || lo >= hi) {
    return std::nullopt;
  }
  // An uncut line has lo = 0 and hi = 1, which gives back the ends LineTo passed; it relies on
  // that equality to choose the stamps.
  return QLineF(p.x() + lo * dx, p.y() + lo * dy, p.x() + hi * dx, p.y() + hi * dy);
}

QPointF TEllipseShape::At(double t) const {
  // Minus B because y grows downwards: t then runs counter-clockwise on screen, with TwoPi / 4 at
  // the top.
  return QPointF(Cx + A * std::cos(t), Cy - B * std::sin(t));
}

double TEllipseShape::ParameterTowards(QPointF p) const {
  // (A cos t, -B sin t) points along (dx, dy).
  const double t = std::atan2(-(p.y() - Cy) * A, (p.x() - Cx) * B);
  return t < 0 ? t + TwoPi : t;
}

// The margin is added to both radii, so a negative one shrinks the ellipse; once a radius is used
// up, nothing is inside.
bool TEllipseShape::Contains(QPointF p, double margin) const {
  const double a = A + margin, b = B + margin;
  if (a <= 0 || b <= 0) return false;
  const double u = (p.x() - Cx) / a, v = (p.y() - Cy) / b;
  return u * u + v * v < 1;
}

// The outline can only enter or leave the clip where it meets the line of an edge, so between
// neighbouring cuts one test at the middle decides. A circle of radius 10 around (0, 0), with a
// clip of x 0 to 20 and y -20 to 20, is cut at a quarter and three quarters of TwoPi; the first
// and last stretches remain.
std::vector<TInterval> VisibleIntervals(const TEllipseShape& e, const QRectF& clip) {
  std::vector<double> cuts{0, TwoPi};
  const auto add = [&](double t) { cuts.push_back(t < 0 ? t + TwoPi : t); };
  for (double x : {clip.left(), clip.right()}) {
    if (e.A <= 0) break;
    const double c = (x - e.Cx) / e.A;
    if (std::abs(c) <= 1) {
      add(std::acos(c));
      add(-std::acos(c));
    }
  }
  for (double y : {clip.top(), clip.bottom()}) {
    if (e.B <= 0) break;
    const double s = (e.Cy - y) / e.B;
    if (std::abs(s) <= 1) {
      add(std::asin(s));
      add(M_PI - std::asin(s));
    }
  }
  std::sort(cuts.begin(), cuts.end());

  std::vector<TInterval> visible;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double t0 = cuts[i], t1 = cuts[i + 1];
    if (t1 <= t0) continue;
    if (!clip.contains(e.At((t0 + t1) / 2))) continue;
    // Both values come from the same cut, so exact comparison is enough to join neighbours.
    if (!visible.empty() && visible.back().To == t0) {
      visible.back().To = t1;
    } else {
      visible.push_back({t0, t1});
    }
  }
  return visible;
}

// Expects from within 0..TwoPi and a sweep of at most TwoPi.
std::vector<TInterval> ArcIntervals(double from, double sweep) {
  if (from + sweep <= TwoPi) return {{from, from + sweep}};
  return {{0, from + sweep - TwoPi}, {from, TwoPi}};
}

std::vector<TInterval> Intersect(const std::vector<TInterval>& a, const std::vector<TInterval>& b) {
  std::vector<TInterval> common;
  for (const TInterval& i : a) {
    for (const TInterval& j : b) {
      const double from = std::max(i.From, j.From), to = std::min(i.To, j.To);
      // Intervals that merely touch have no length and are dropped.
      if (from < to) common.push_back({from, to});
    }
  }
  std::sort(common.begin(), common.end(),
            [](const TInterval& x, const TInterval& y) { return x.From < y.From; });
  return common;
}

std::vector<QRectF> OutlineBands(const TEllipseShape& e, const QRectF& clip, double reach,
                                 int bandHeight) {
  // The outline is followed in chords that stray from it by a quarter of a
  // pixel at most: radius * step^2 / 8.
  const double radius = std::max({e.A, e.B, 1.0});
  // At radius 200 the step is 0.1, so a whole outline takes 63 chords. Below radius 50 the limit
  // of 0.2 applies.
  const double step = std::min(std::sqrt(2 / radius), 0.2);
  const double near = reach + radius * step * step / 8;
  const double top = std::floor(clip.top());
  const double bottom = std::ceil(clip.bottom());
  const int bandCount = static_cast<int>(std::ceil((bottom - top) / bandHeight));
  // A pen centred just outside the clip still marks pixels inside it.
  const QRectF grownClip = clip.adjusted(-reach, -reach, reach, reach);

  struct TBox {
    double Left = INFINITY, Top = INFINITY, Right = -INFINITY, Bottom = -INFINITY;
  };
  std::vector<QRectF> bands;
  // Boxes start afresh for each piece, or the two sides of a ring would share one box spanning its
  // inside.
  for (const TInterval& part : VisibleIntervals(e, grownClip)) {
    // Per band, the box of the chords passing near it.
    std::vector<TBox> boxes(bandCount);
    const int chords = static_cast<int>(std::ceil((part.To - part.From) / step));
    const double dt = (part.To - part.From) / chords;
    // Turning by a fixed angle spares a sine and cosine for every chord.
    const double turnCos = std::cos(dt), turnSin = std::sin(dt);
    double c = std::cos(part.From), s = std::sin(part.From);  // turned on by dt per chord
    double x0 = e.Cx + e.A * c, y0 = e.Cy - e.B * s;
    for (int i = 0; i < chords; ++i) {
      const double turned = c * turnCos - s * turnSin;
      s = s * turnCos + c * turnSin;
      c = turned;
      const double x1 = e.Cx + e.A * c, y1 = e.Cy - e.B * s;
      const double left = std::min(x0, x1) - near, right = std::max(x0, x1) + near;
      const double up = std::min(y0, y1) - near, down = std::max(y0, y1) + near;
      const int first = std::max(static_cast<int>(std::floor((up - top) / bandHeight)), 0);
      const int last = std::min(static_cast<int>(std::floor((down - top) / bandHeight)), bandCount - 1);
      for (int band = first; band <= last; ++band) {
        TBox& box = boxes[band];
        box.Left = std::min(box.Left, left);
        box.Right = std::max(box.Right, right);
        box.Top = std::min(box.Top, up);
        box.Bottom = std::max(box.Bottom, down);
      }
      x0 = x1;
      y0 = y1;
    }
    for (int band = 0; band < bandCount; ++band) {
      const TBox& box = boxes[band];
      const double rowsTop = top + band * bandHeight;
      const double rowsBottom = std::min(rowsTop + bandHeight, bottom);
      // Cut to the band's rows only; left and right may pass the clip, and TouchOutline limits
      // them. A band no chord came near keeps its inverted box and is skipped.
      const QRectF piece(QPointF(box.Left, std::max(box.Top, rowsTop)),
                         QPointF(box.Right, std::min(box.Bottom, rowsBottom)));
      if (box.Left < box.Right && piece.top() < piece.bottom()) bands.push_back(piece);
    }
  }
  return bands;
}

QPolygonF SampleOutline(const TEllipseShape& e, double t0, double t1) {
  // A chord of parameter step dt strays from the curve by at most
  // max(A, B) * dt^2 / 8.
  constexpr double tolerance = 0.1;
  constexpr int maxSegments = 4096;
  const double radius = std::max({e.A, e.B, 1.0});
  const double step = std::sqrt(8 * tolerance / radius);
  // A quarter turn at radius 80 has step 0.1 and gives 16 segments, 17 points.
  const int segments = static_cast<int>(std::clamp(std::ceil((t1 - t0) / step), 1.0,
                                                   static_cast<double>(maxSegments)));
  QPolygonF points;
  points.reserve(segments + 1);
  for (int i = 0; i <= segments; ++i) points << e.At(t0 + (t1 - t0) * i / segments);
  return points;
}

QPolygonF InsideWithin(const TEllipseShape& e, const QRectF& clip) {
  if (e.A <= 0 || e.B <= 0) return {};
  const double top = std::max(e.Cy - e.B, clip.top());
  const double bottom = std::min(e.Cy + e.B, clip.bottom());
  if (top >= bottom) return {};

  // Half the width of the inside at height y, computed without cancellation
  // when y is near the top or bottom of a huge ellipse.
  const auto halfWidth = [&](double y) {
    // Limiting d to B keeps the root's argument from going negative through rounding. With A = 10,
    // B = 5 and d = 3 the half width is 2 * sqrt(2 * 8) = 8.
    const double d = std::min(std::abs(y - e.Cy), e.B);
    return e.A / e.B * std::sqrt((e.B - d) * (e.B + d));
  };
  std::vector<double> rows{top};
  // Rows run through pixel centres, where unsmoothed filling samples the shape. From top = 3.7,
  // 3.5 is skipped and 4.5 comes next.
  for (double y = std::floor(top) + 0.5; y < bottom; y += 1) {
    if (y > top) rows.push_back(y);
  }
  rows.push_back(bottom);

  QPolygonF left, right;
  for (double y : rows) {
    const double w = halfWidth(y);
    left << QPointF(std::clamp(e.Cx - w, clip.left(), clip.right()), y);
    right << QPointF(std::clamp(e.Cx + w, clip.left(), clip.right()), y);
  }
  // The left side runs down and the right side back up, so the joined points go once around.
  std::reverse(right.begin(), right.end());
  return left + right;
}

