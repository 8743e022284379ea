#include "paint/Canvas.h"

#include "core/SafeMath.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

QRgb Rgb(TColor c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

// A small field, black all over, nothing dirty.
class CanvasTest : public ::testing::Test {
 protected:
  static constexpr int W = 200;
  static constexpr int H = 150;

  explicit CanvasTest(qreal dpr = 1.0) : canvas(W, H, dpr) {
    canvas.BrushColor = clBlack;
    canvas.FillRect(QRect(0, 0, W, H));
    canvas.TakeDirty();
  }

  // The colour of logical pixel (x, y) (its top-left device pixel).
  QRgb At(int x, int y) const {
    const qreal dpr = canvas.Image().devicePixelRatio();
    return canvas.Image().pixel(static_cast<int>(x * dpr), static_cast<int>(y * dpr)) | 0xFF000000;
  }
  bool Painted(int x, int y, TColor c = clWhite) const { return At(x, y) == Rgb(c); }

  void Pen(TColor color, std::int32_t width) {
    canvas.PenColor = color;
    canvas.PenWidth = width;
  }

  TCanvas canvas;
};

// ---- Lines -------------------------------------------------------------

struct LineCase {
  std::int32_t width;
};

class LineWidth : public CanvasTest, public ::testing::WithParamInterface<LineCase> {};

// A horizontal line is `width` rows thick and a vertical one `width` columns,
// like the geometric pen, and the round caps reach half the width past the ends.
TEST_P(LineWidth, CoversWidthPixelsAcrossAndRoundCapsAtTheEnds) {
  const std::int32_t width = GetParam().width;
  Pen(clWhite, width);
  canvas.MoveTo(40, 50);
  canvas.LineTo(120, 50);
  canvas.MoveTo(150, 20);
  canvas.LineTo(150, 130);

  int rows = 0, columns = 0;
  for (int y = 0; y < H; ++y) rows += Painted(80, y);
  for (int x = 0; x < W; ++x) columns += Painted(x, 80);
  EXPECT_EQ(rows, width);
  EXPECT_EQ(columns, width);

  const int reach = width / 2;
  EXPECT_TRUE(Painted(120 + std::max(reach - 1, 0), 50));
  EXPECT_FALSE(Painted(120 + reach + 1, 50));
  EXPECT_TRUE(Painted(40 - std::max(reach - 1, 0), 50));
  EXPECT_FALSE(Painted(40 - reach - 1, 50));
}

INSTANTIATE_TEST_SUITE_P(Pens, LineWidth,
                         ::testing::Values(LineCase{1}, LineCase{3}, LineCase{5}, LineCase{12}));

TEST_F(CanvasTest, LineCentreRunsThroughTheNamedPixels) {
  Pen(clWhite, 3);
  canvas.MoveTo(10, 20);
  canvas.LineTo(60, 20);
  for (int y : {19, 20, 21}) EXPECT_TRUE(Painted(30, y)) << y;
  for (int y : {18, 22}) EXPECT_FALSE(Painted(30, y)) << y;
}

TEST_F(CanvasTest, LineOfLengthZeroDrawsNothing) {
  const QImage before = canvas.Image();
  Pen(clWhite, 12);
  canvas.MoveTo(50, 50);
  canvas.LineTo(50, 50);
  EXPECT_EQ(canvas.Image(), before);
  EXPECT_TRUE(canvas.Dirty().isEmpty());
  EXPECT_EQ(canvas.PenPos, (TPoint{50, 50}));
}

TEST_F(CanvasTest, PenPositionCarriesFromOneOperationToTheNext) {
  Pen(clWhite, 3);
  canvas.MoveTo(10, 10);
  canvas.LineTo(60, 10);
  EXPECT_EQ(canvas.PenPos, (TPoint{60, 10}));
  canvas.Ellipse(100, 100, 120, 120);
  canvas.Arc(100, 10, 140, 50, 140, 30, 120, 10);
  canvas.RoundRect(150, 100, 190, 140, 5, 5);
  canvas.FillRect(QRect(0, 140, 10, 10));
  EXPECT_EQ(canvas.PenPos, (TPoint{60, 10}));
  canvas.LineTo(60, 60);  // starts where the first line ended
  EXPECT_TRUE(Painted(60, 35));
  EXPECT_EQ(canvas.PenPos, (TPoint{60, 60}));
  canvas.TextOut(20, 80, "ab");
  EXPECT_EQ(canvas.PenPos, (TPoint{20 + canvas.TextWidth("ab"), 80}));
}

TEST_F(CanvasTest, PenStateLastsAcrossOperations) {
  Pen(clRed, 5);
  canvas.MoveTo(10, 10);
  canvas.LineTo(100, 10);
  canvas.LineTo(100, 100);
  EXPECT_EQ(canvas.PenColor, clRed);
  EXPECT_EQ(canvas.PenWidth, 5);
  EXPECT_TRUE(Painted(100, 50, clRed));
  EXPECT_TRUE(Painted(102, 50, clRed));
  EXPECT_FALSE(Painted(103, 50, clRed));
}

// Every pixel within the pen's half-width (less a rasterising margin) of the
// segment is drawn and none beyond it (plus the margin), also when the ends
// lie billions of pixels away.
TEST_F(CanvasTest, LinesFromFarOutsideAreClippedExactly) {
  struct Case {
    std::int32_t x1, y1, x2, y2;
  };
  const Case cases[] = {{Min32, 75, Max32, 75},
                        {Min32, Min32, Max32, Max32},
                        {-1'000'000'000, 40, 1'000'000'000, 110},
                        {100, 75, 100, Max32},
                        {-5, -5, 300, 140}};
  for (const Case& c : cases) {
    canvas.BrushColor = clBlack;
    canvas.FillRect(QRect(0, 0, W, H));
    Pen(clWhite, 3);
    canvas.MoveTo(c.x1, c.y1);
    canvas.LineTo(c.x2, c.y2);
    EXPECT_EQ(canvas.PenPos, (TPoint{c.x2, c.y2}));
    const double px = c.x1 + 0.5, py = c.y1 + 0.5;
    const double dx = static_cast<double>(c.x2) - c.x1, dy = static_cast<double>(c.y2) - c.y1;
    const double length = std::hypot(dx, dy);
    int painted = 0;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        // Distance of the pixel centre from the infinite line (the ends are far away or
        // the segment crosses the whole field in these cases, except the last).
        const double d = std::abs((x + 0.5 - px) * dy - (y + 0.5 - py) * dx) / length;
        const double along = ((x + 0.5 - px) * dx + (y + 0.5 - py) * dy) / length;
        if (along < 0 || along > length) continue;
        if (d < 1.5 - 0.75) {
          EXPECT_TRUE(Painted(x, y)) << x << "," << y;
        }
        if (d > 1.5 + 0.75) {
          EXPECT_FALSE(Painted(x, y)) << x << "," << y;
        }
        painted += Painted(x, y);
      }
    }
    EXPECT_GT(painted, 0);
  }
}

// ---- Ellipses, arcs, frames ----------------------------------------------

TEST_F(CanvasTest, EllipseFilledWithASolidBrush) {
  Pen(clWhite, 3);
  canvas.BrushColor = clRed;
  canvas.BrushStyle = TBrushStyle::bsSolid;
  canvas.Ellipse(50, 40, 150, 110);  // centre (100, 75)
  EXPECT_TRUE(Painted(100, 75, clRed));
  EXPECT_TRUE(Painted(51, 75));   // outline at the left of the box
  EXPECT_TRUE(Painted(148, 75));  // and at its right
  EXPECT_TRUE(Painted(100, 41));
  EXPECT_TRUE(Painted(100, 108));
  EXPECT_TRUE(Painted(46, 75, clBlack));
  EXPECT_TRUE(Painted(153, 75, clBlack));
  EXPECT_TRUE(Painted(52, 42, clBlack));  // the box's corner is outside the ellipse
}

TEST_F(CanvasTest, RingWithAClearBrushKeepsWhatIsInside) {
  Pen(clLime, 3);
  canvas.MoveTo(60, 75);
  canvas.LineTo(140, 75);  // a trail through the middle
  Pen(clWhite, 3);
  canvas.BrushStyle = TBrushStyle::bsClear;
  canvas.Ellipse(50, 25, 150, 125);
  EXPECT_TRUE(Painted(100, 75, clLime));
  EXPECT_TRUE(Painted(100, 50, clBlack));
  EXPECT_TRUE(Painted(100, 26));
}

// A pen wider than the shape covers its whole inside, as the geometric pen does.
TEST_F(CanvasTest, PenWiderThanTheShapeLeavesNoHole) {
  Pen(clWhite, 12);
  canvas.Ellipse(96, 71, 105, 80);
  canvas.RoundRect(20, 20, 28, 28, 4, 4);
  for (int y = 70; y <= 80; ++y) {
    for (int x = 95; x <= 105; ++x) EXPECT_TRUE(Painted(x, y)) << x << "," << y;
  }
  for (int y = 20; y <= 27; ++y) {
    for (int x = 20; x <= 27; ++x) EXPECT_TRUE(Painted(x, y)) << x << "," << y;
  }
}

TEST_F(CanvasTest, EllipseInAnEmptyBoxDrawsNothing) {
  const QImage before = canvas.Image();
  Pen(clWhite, 12);
  canvas.Ellipse(80, 80, 80, 80);
  canvas.Ellipse(60, 70, 90, 70);
  canvas.Arc(80, 80, 80, 120, 0, 0, 1, 1);
  EXPECT_EQ(canvas.Image(), before);
  EXPECT_TRUE(canvas.Dirty().isEmpty());
}

struct ArcCase {
  const char* name;
  TPoint start, end;
  bool upperRight, upperLeft, lowerLeft, lowerRight;
};

class ArcDirection : public CanvasTest, public ::testing::WithParamInterface<ArcCase> {};

// The circle of box (40, 20)-(141, 121) has its centre at (90.5, 70.5) and
// radius 50; the test looks at the outline in the middle of each quadrant.
TEST_P(ArcDirection, RunsCounterClockwiseFromStartRayToEndRay) {
  const ArcCase& c = GetParam();
  Pen(clWhite, 3);
  canvas.Arc(40, 20, 141, 121, c.start.X, c.start.Y, c.end.X, c.end.Y);
  const int d = 35;  // 50 / sqrt(2)
  EXPECT_EQ(Painted(90 + d, 70 - d), c.upperRight);
  EXPECT_EQ(Painted(90 - d, 70 - d), c.upperLeft);
  EXPECT_EQ(Painted(90 - d, 70 + d), c.lowerLeft);
  EXPECT_EQ(Painted(90 + d, 70 + d), c.lowerRight);
  EXPECT_TRUE(Painted(90, 70, clBlack));  // never filled
}

INSTANTIATE_TEST_SUITE_P(
    Quadrants, ArcDirection,
    ::testing::Values(ArcCase{"RightToTop", {190, 70}, {90, 0}, true, false, false, false},
                      ArcCase{"TopToRight", {90, 0}, {190, 70}, false, true, true, true},
                      ArcCase{"LeftToRight", {0, 70}, {190, 70}, false, false, true, true},
                      ArcCase{"RightToLeft", {190, 70}, {0, 70}, true, true, false, false},
                      // Only the rays' directions count, not how far out the points are.
                      ArcCase{"NearPoints", {91, 70}, {90, 69}, true, false, false, false},
                      ArcCase{"SameRayIsWhole", {190, 70}, {150, 70}, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, RoundRectFillsItsInsideAndRoundsItsCorners) {
  canvas.BrushColor = clLime;
  canvas.FillRect(QRect(0, 0, W, H));
  Pen(clWhite, 5);
  canvas.BrushColor = clBlue;
  canvas.RoundRect(20, 20, 180, 130, 40, 40);
  EXPECT_TRUE(Painted(100, 75, clBlue));
  EXPECT_TRUE(Painted(100, 21));  // top side
  EXPECT_TRUE(Painted(21, 75));   // left side
  EXPECT_TRUE(Painted(178, 75));  // right side
  EXPECT_TRUE(Painted(100, 128)); // bottom side
  EXPECT_TRUE(Painted(21, 21, clLime));  // the rounded-off corner keeps what was there
  EXPECT_TRUE(Painted(100, 16, clLime));
}

TEST_F(CanvasTest, FillRectUsesTheBrushAndIsClippedToTheField) {
  canvas.BrushColor = clRed;
  canvas.FillRect(QRect(190, 140, 50, 50));
  EXPECT_TRUE(Painted(199, 149, clRed));
  EXPECT_TRUE(Painted(189, 149, clBlack));
  EXPECT_EQ(canvas.TakeDirty(), QRegion(190, 140, 10, 10));

  canvas.BrushStyle = TBrushStyle::bsClear;
  canvas.FillRect(QRect(0, 0, W, H));
  EXPECT_TRUE(Painted(10, 10, clBlack));
  EXPECT_TRUE(canvas.Dirty().isEmpty());

  canvas.BrushStyle = TBrushStyle::bsSolid;
  canvas.FillRect(QRect(QPoint(Min32, Min32), QPoint(Max32 - 1, Max32 - 1)));
  EXPECT_TRUE(Painted(0, 0, clRed));
  EXPECT_TRUE(Painted(W - 1, H - 1, clRed));
  EXPECT_EQ(canvas.TakeDirty(), QRegion(0, 0, W, H));
}

// ---- Text ----------------------------------------------------------------

TEST_F(CanvasTest, TextOutFillsItsCellWithASolidBrush) {
  canvas.Font.setFamily("Liberation Sans");
  canvas.Font.setPixelSize(20);
  canvas.FontColor = clYellow;
  canvas.BrushColor = clBlue;
  const QString text = "Hi there";
  const int width = canvas.TextWidth(text);
  ASSERT_GT(width, 20);
  canvas.TextOut(30, 40, text);
  const int height = QFontMetrics(canvas.Font).height();
  EXPECT_TRUE(Painted(30, 40, clBlue));
  EXPECT_TRUE(Painted(30 + width - 1, 40 + height - 1, clBlue));
  EXPECT_TRUE(Painted(29, 40, clBlack));
  EXPECT_TRUE(Painted(30 + width, 40, clBlack));
  EXPECT_TRUE(Painted(30, 40 + height, clBlack));
  int yellow = 0;
  for (int y = 40; y < 40 + height; ++y) {
    for (int x = 30; x < 30 + width; ++x) yellow += Painted(x, y, clYellow);
  }
  EXPECT_GT(yellow, 20);
  EXPECT_EQ(canvas.PenPos, (TPoint{30 + width, 40}));
}

TEST_F(CanvasTest, TextOutWithAClearBrushLeavesTheBackground) {
  canvas.FontColor = clYellow;
  canvas.BrushColor = clBlue;
  canvas.BrushStyle = TBrushStyle::bsClear;
  canvas.TextOut(30, 40, "Hi there");
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) ASSERT_FALSE(Painted(x, y, clBlue));
  }
}

TEST_F(CanvasTest, TextOutPenPositionSaturatesAtTheFarRight) {
  canvas.TextOut(Max32 - 2, 10, "wide text");
  EXPECT_EQ(canvas.PenPos, (TPoint{Max32, 10}));
}

// ---- Huge shapes ---------------------------------------------------------

struct RingCase {
  const char* name;
  std::int32_t cx, cy, radius;
  bool visible;  // whether any of the ring crosses the field
};

// A ring of the crash animation around (cx, cy), the box computed as the game
// does it, saturating.
class HugeRing : public CanvasTest, public ::testing::WithParamInterface<RingCase> {
 protected:
  void Ring(const RingCase& c) {
    canvas.Ellipse(SatSub(c.cx, c.radius), SatSub(c.cy, c.radius), SatAdd(c.cx, c.radius),
                   SatAdd(c.cy, c.radius));
  }
  // Pixels closer to the outline than the half pen less a margin are drawn,
  // those further than the half pen plus the margin are not.
  void ExpectOutline(const RingCase& c, double halfPen, TColor color) {
    const double x1 = SatSub(c.cx, c.radius), x2 = SatAdd(c.cx, c.radius);
    const double y1 = SatSub(c.cy, c.radius), y2 = SatAdd(c.cy, c.radius);
    const double ex = (x1 + x2) / 2, ey = (y1 + y2) / 2, r = (x2 - x1 - 1) / 2;
    int painted = 0;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const double d = std::abs(std::hypot(x + 0.5 - ex, y + 0.5 - ey) - r);
        const bool on = Painted(x, y, color);
        if (d < halfPen - 0.75) {
          ASSERT_TRUE(on) << x << "," << y;
        }
        if (d > halfPen + 0.75) {
          ASSERT_FALSE(on) << x << "," << y;
        }
        painted += on;
      }
    }
    EXPECT_EQ(painted > 0, c.visible);
  }
};

TEST_P(HugeRing, DrawsTheVisibleArcOrNothing) {
  const RingCase& c = GetParam();
  Pen(clWhite, 3);
  canvas.BrushStyle = TBrushStyle::bsClear;
  Ring(c);
  ExpectOutline(c, 1.5, clWhite);
  EXPECT_EQ(!canvas.Dirty().isEmpty(), c.visible);
}

TEST_P(HugeRing, SolidBrushFillsTheVisibleInside) {
  const RingCase& c = GetParam();
  Pen(clWhite, 5);
  canvas.BrushColor = clRed;
  Ring(c);
  const double x1 = SatSub(c.cx, c.radius), x2 = SatAdd(c.cx, c.radius);
  const double y1 = SatSub(c.cy, c.radius), y2 = SatAdd(c.cy, c.radius);
  const double ex = (x1 + x2) / 2, ey = (y1 + y2) / 2, r = (x2 - x1 - 1) / 2;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const double d = std::hypot(x + 0.5 - ex, y + 0.5 - ey) - r;
      if (d < -2.5 - 0.75) {
          ASSERT_TRUE(Painted(x, y, clRed)) << x << "," << y;
        }
      if (d > 2.5 + 0.75) {
          ASSERT_TRUE(Painted(x, y, clBlack)) << x << "," << y;
        }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Radii, HugeRing,
    ::testing::Values(
        RingCase{"R10CentreLeft", -5, 75, 10, true},
        RingCase{"R1000CentreLeft", -900, 75, 1000, true},
        RingCase{"R1000CentreAbove", 100, -990, 1000, true},
        RingCase{"R1000WhollyOutside", -1500, 75, 1000, false},
        RingCase{"R1e7CentreLeft", -10'000'000 + 100, 75, 10'000'000, true},
        // Nearly straight across the whole field.
        RingCase{"R1e7CentreBelow", 100, 10'000'000 + 75, 10'000'000, true},
        RingCase{"R1e7CentreInside", 100, 75, 10'000'000, false},
        RingCase{"R1e9CentreRight", 1'000'000'000 + 100, 40, 1'000'000'000, true},
        RingCase{"R1e9Corner", -700'000'000, -700'000'000, 989'949'500, true},
        RingCase{"RMaxCentreLeft", -5, 75, Max32, false},
        RingCase{"RMaxCentreFar", Min32, Max32, Max32, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Crash rings in device pixels -----------------------------------------

struct CircleCase {
  const char* name;
  std::int32_t cx, cy, radius, pen;
  qreal dpr;
};

class CrashRing : public ::testing::TestWithParam<CircleCase> {};

// A device pixel is drawn exactly when its centre lies within half a pen of
// the circle, at every density and wherever the circle crosses the field's
// edges; nothing else on the field changes.
TEST_P(CrashRing, DrawsThePixelsWithinHalfAPenOfTheCircle) {
  const CircleCase& c = GetParam();
  TCanvas canvas(200, 150, c.dpr);
  canvas.BrushColor = clBlack;
  canvas.FillRect(QRect(0, 0, 200, 150));
  canvas.PenColor = clWhite;
  canvas.PenWidth = c.pen;
  canvas.BrushStyle = TBrushStyle::bsClear;
  canvas.Ellipse(c.cx - c.radius, c.cy - c.radius, c.cx + c.radius, c.cy + c.radius);

  const QImage& image = canvas.Image();
  // The outline runs through the centres of the box's outer pixels.
  const double r = (c.radius - 0.5) * c.dpr, half = c.pen / 2.0 * c.dpr;
  const double ex = c.cx * c.dpr, ey = c.cy * c.dpr;
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double d = std::hypot(x + 0.5 - ex, y + 0.5 - ey);
      const bool on = (image.pixel(x, y) | 0xFF000000) == qRgb(255, 255, 255);
      // Pixels a hair from the edge may fall either way in floating point.
      if (std::abs(d - (r - half)) < 1e-9 || std::abs(d - (r + half)) < 1e-9) continue;
      ASSERT_EQ(on, d >= r - half && d <= r + half) << x << "," << y << " at " << d;
      drawn += on;
    }
  }
  EXPECT_GT(drawn, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Circles, CrashRing,
    ::testing::Values(CircleCase{"InsideTheField", 100, 75, 40, 3, 1.0},
                      CircleCase{"InsideTheFieldAtOneAndAHalf", 100, 75, 40, 3, 1.5},
                      CircleCase{"InsideTheFieldAtTwo", 100, 75, 40, 3, 2.0},
                      CircleCase{"OffTheLeftEdge", -2, 75, 150, 3, 1.0},
                      CircleCase{"OffTheLeftEdgeAtTwo", -2, 75, 150, 3, 2.0},
                      CircleCase{"OffTheRightEdge", 201, 75, 120, 3, 1.5},
                      CircleCase{"OffACorner", -10, -10, 60, 3, 1.0},
                      CircleCase{"AcrossTheWholeField", 100, 75, 110, 3, 1.0},
                      CircleCase{"GrazingTheTop", 100, -100, 101, 3, 1.0},
                      CircleCase{"AWidePen", 100, 75, 30, 9, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The crash ring on the game's field marks its pixels dirty in a few boxes
// near the ring, not its inside, nor a rectangle a row: both would cost a
// crash tick more than a tick of play.
struct FieldRingCase {
  const char* name;
  std::int32_t cx, cy, radius;
  qreal dpr;
};

class FieldRing : public ::testing::TestWithParam<FieldRingCase> {};

TEST_P(FieldRing, MarksItsPixelsInAFewBoxesNearTheRing) {
  const FieldRingCase& c = GetParam();
  constexpr int FieldW = 792, FieldH = 539;
  TCanvas canvas(FieldW, FieldH, c.dpr);
  canvas.BrushColor = clBlack;
  canvas.FillRect(QRect(0, 0, FieldW, FieldH));
  canvas.TakeDirty();
  canvas.PenColor = clWhite;
  canvas.PenWidth = 1;
  canvas.BrushStyle = TBrushStyle::bsClear;
  canvas.Ellipse(c.cx - c.radius, c.cy - c.radius, c.cx + c.radius, c.cy + c.radius);
  const QRegion dirty = canvas.Dirty();

  const QImage& image = canvas.Image();
  int outside = 0;
  QRect drawn;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) | 0xFF000000) != qRgb(255, 255, 255)) continue;
      drawn |= QRect(x, y, 1, 1);
      outside += !dirty.contains(QPoint(static_cast<int>(std::floor(x / c.dpr)),
                                        static_cast<int>(std::floor(y / c.dpr))));
    }
  }
  ASSERT_FALSE(drawn.isEmpty());
  EXPECT_EQ(outside, 0);
  // Two boxes for every 32 device rows the ring crosses, each of which may
  // split in two where the boxes beside it start or end on other rows.
  const int bands = (drawn.height() + 31) / 32 + 1;
  EXPECT_LE(dirty.rectCount(), 4 * bands);
  qint64 area = 0;
  for (const QRect& r : dirty) area += qint64{r.width()} * r.height();
  const QRectF logicalDrawn(drawn.left() / c.dpr, drawn.top() / c.dpr, drawn.width() / c.dpr,
                            drawn.height() / c.dpr);
  EXPECT_LT(area, logicalDrawn.width() * logicalDrawn.height() / 2);
}

INSTANTIATE_TEST_SUITE_P(
    CrashRings, FieldRing,
    ::testing::Values(FieldRingCase{"Radius100", 396, 269, 100, 1.0},
                      FieldRingCase{"Radius250", 396, 269, 250, 1.0},
                      FieldRingCase{"Radius250AtOneAndAHalf", 396, 269, 250, 1.5},
                      FieldRingCase{"Radius250AtTwo", 396, 269, 250, 2.0},
                      FieldRingCase{"AcrossTheLeftEdge", -3, 269, 300, 1.0},
                      FieldRingCase{"AcrossTheLeftEdgeAtOneAndAHalf", -3, 269, 500, 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, ExtremeBoxesNeverFail) {
  Pen(clWhite, 12);
  for (TBrushStyle style : {TBrushStyle::bsSolid, TBrushStyle::bsClear}) {
    canvas.BrushStyle = style;
    canvas.Ellipse(Min32, Min32, Max32, Max32);
    canvas.Ellipse(Min32, 0, Max32, 1);
    canvas.Ellipse(Min32, Min32, Min32 + 1, Max32);
    canvas.Arc(Min32, Min32, Max32, Max32, Max32, Min32, Min32, Max32);
    canvas.Arc(Min32, 70, Max32, 80, Min32, Min32, Min32, Max32);
    canvas.RoundRect(Min32, Min32, Max32, Max32, Max32, Max32);
    canvas.RoundRect(Min32, 10, Max32, 100, 20, 20);
    canvas.TextOut(Min32, Min32, "x");
  }
  // A flat ellipse a billion pixels wide whose long side crosses the field.
  canvas.BrushStyle = TBrushStyle::bsClear;
  canvas.PenColor = clRed;
  canvas.Ellipse(-1'000'000'000, 60, 1'000'000'000, 90);
  EXPECT_TRUE(Painted(100, 61, clRed));
  EXPECT_TRUE(Painted(100, 88, clRed));
}

TEST_F(CanvasTest, HugeArcDrawsOnlyItsOwnPart) {
  // Circle of radius 1e7 around a centre far to the left: the part of it in the
  // field is near parameter 0, so the arc from the top to the bottom (through
  // the left) misses the field and the arc from the bottom to the top crosses it.
  const std::int32_t r = 10'000'000, cx = -r + 100, cy = 75;
  Pen(clWhite, 3);
  canvas.Arc(cx - r, cy - r, cx + r, cy + r, cx, cy - 1, cx, cy + 1);
  EXPECT_TRUE(canvas.Dirty().isEmpty());
  canvas.Arc(cx - r, cy - r, cx + r, cy + r, cx, cy + 1, cx, cy - 1);
  EXPECT_TRUE(Painted(99, 75));
  EXPECT_TRUE(Painted(99, 0));
  EXPECT_TRUE(Painted(99, H - 1));
}

// ---- Dirty rectangle -----------------------------------------------------

struct DirtyCase {
  const char* name;
  std::function<void(TCanvas&)> draw;
  double halfPen;  // how far past the changed pixels the rectangle may reach
};

class DirtyRect : public ::testing::TestWithParam<std::tuple<DirtyCase, qreal>> {};

// Every changed device pixel lies in Dirty(), and Dirty() reaches no more than
// a few pixels past the changed ones.
TEST_P(DirtyRect, CoversWhatChangedAndLittleMore) {
  const auto& [c, dpr] = GetParam();
  TCanvas canvas(200, 150, dpr);
  canvas.BrushColor = clBlack;
  canvas.FillRect(QRect(0, 0, 200, 150));
  canvas.TakeDirty();
  canvas.PenColor = clWhite;
  canvas.PenWidth = 3;
  canvas.BrushColor = clRed;
  const QImage before = canvas.Image();
  c.draw(canvas);
  const QImage& after = canvas.Image();
  const QRegion dirty = canvas.Dirty();

  QRect changed;
  int outside = 0;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (before.pixel(x, y) == after.pixel(x, y)) continue;
      changed |= QRect(x, y, 1, 1);
      outside += !dirty.contains(QPoint(static_cast<int>(std::floor(x / dpr)),
                                        static_cast<int>(std::floor(y / dpr))));
    }
  }
  ASSERT_FALSE(changed.isEmpty());
  EXPECT_EQ(outside, 0);
  const QRect bounds = dirty.boundingRect();
  const QRect deviceDirty(QPoint(static_cast<int>(std::floor(bounds.left() * dpr)),
                                 static_cast<int>(std::floor(bounds.top() * dpr))),
                          QPoint(static_cast<int>(std::ceil((bounds.right() + 1) * dpr)) - 1,
                                 static_cast<int>(std::ceil((bounds.bottom() + 1) * dpr)) - 1));
  const int slack = static_cast<int>(std::ceil((c.halfPen + 3) * dpr));
  EXPECT_TRUE(changed.adjusted(-slack, -slack, slack, slack).contains(deviceDirty));
  EXPECT_TRUE(QRect(0, 0, 200, 150).contains(bounds));
}

const DirtyCase DirtyCases[] = {
    {"Line", [](TCanvas& c) { c.MoveTo(20, 30); c.LineTo(120, 90); }, 1.5},
    {"LineLeavingTheField", [](TCanvas& c) { c.MoveTo(150, 100); c.LineTo(400, 300); }, 1.5},
    {"WideLine", [](TCanvas& c) { c.PenWidth = 12; c.MoveTo(50, 50); c.LineTo(60, 52); }, 6},
    {"FilledEllipse", [](TCanvas& c) { c.Ellipse(30, 40, 90, 100); }, 1.5},
    {"Ring", [](TCanvas& c) { c.BrushStyle = TBrushStyle::bsClear; c.Ellipse(-40, -40, 60, 60); },
     1.5},
    {"RingAcrossTheField",
     [](TCanvas& c) { c.BrushStyle = TBrushStyle::bsClear; c.Ellipse(-300, -125, 100, 275); },
     1.5},
    {"HugeRing",
     [](TCanvas& c) {
       c.BrushStyle = TBrushStyle::bsClear;
       c.Ellipse(-20'000'000 + 100, 75 - 10'000'000, 100, 75 + 10'000'000);
     },
     1.5},
    {"HugeFilledEllipse", [](TCanvas& c) { c.Ellipse(-20'000'000 + 100, -9'999'925, 100, 10'000'075); },
     1.5},
    {"Arc", [](TCanvas& c) { c.Arc(40, 20, 140, 120, 140, 70, 90, 20); }, 1.5},
    {"RoundRect", [](TCanvas& c) { c.PenWidth = 5; c.RoundRect(10, 10, 190, 140, 20, 20); }, 2.5},
    {"FillRect", [](TCanvas& c) { c.FillRect(QRect(5, 6, 70, 80)); }, 0},
    {"Text",
     [](TCanvas& c) {
       c.FontColor = clYellow;
       c.Font.setPixelSize(29);
       c.Font.setBold(true);
       c.TextOut(10, 100, "by Vornask");
     },
     1},
    {"ClearText",
     [](TCanvas& c) {
       c.BrushStyle = TBrushStyle::bsClear;
       c.FontColor = clYellow;
       c.Font.setPixelSize(29);
       c.TextOut(10, 100, "glyphs");
     },
     4},  // the font's reckoning of the ink may be a little generous
};

INSTANTIATE_TEST_SUITE_P(
    Operations, DirtyRect,
    ::testing::Combine(::testing::ValuesIn(DirtyCases), ::testing::Values(1.0, 2.0, 1.5)),
    [](const auto& info) {
      const qreal dpr = std::get<1>(info.param);
      return std::string(std::get<0>(info.param).name) + "_dpr" +
             std::to_string(static_cast<int>(dpr * 10));
    });

TEST_F(CanvasTest, TakeDirtyHandsOverAndResets) {
  Pen(clWhite, 3);
  canvas.MoveTo(10, 10);
  canvas.LineTo(20, 10);
  canvas.MoveTo(100, 100);
  canvas.LineTo(110, 100);
  const QRegion dirty = canvas.TakeDirty();
  EXPECT_TRUE(dirty.contains(QRect(9, 9, 12, 3)));
  EXPECT_TRUE(dirty.contains(QRect(99, 99, 12, 3)));
  EXPECT_TRUE(canvas.Dirty().isEmpty());
  EXPECT_TRUE(canvas.TakeDirty().isEmpty());
}

// ---- Device pixels -------------------------------------------------------

class HighDpiCanvas : public CanvasTest {
 protected:
  HighDpiCanvas() : CanvasTest(2.0) {}
};

TEST_F(HighDpiCanvas, ImageHoldsDevicePixelsAndDrawingUsesLogicalOnes) {
  EXPECT_EQ(canvas.Image().size(), QSize(2 * W, 2 * H));
  EXPECT_EQ(canvas.Image().devicePixelRatio(), 2.0);
  EXPECT_EQ(canvas.Image().format(), QImage::Format_RGB32);
  Pen(clWhite, 3);
  canvas.MoveTo(10, 50);
  canvas.LineTo(150, 50);
  // Three logical rows, 49 to 51, are six device rows.
  int rows = 0;
  for (int y = 0; y < 2 * H; ++y) rows += (canvas.Image().pixel(160, y) | 0xFF000000) == Rgb(clWhite);
  EXPECT_EQ(rows, 6);
  EXPECT_EQ(canvas.Image().pixel(160, 98) | 0xFF000000, Rgb(clWhite));
  EXPECT_EQ(canvas.Image().pixel(160, 103) | 0xFF000000, Rgb(clWhite));
}

TEST_F(CanvasTest, ResizeKeepsThePictureAndMarksAllDirty) {
  canvas.BrushColor = clRed;
  canvas.FillRect(QRect(0, 0, 10, 10));
  canvas.TakeDirty();
  canvas.Resize(W, H, 2.0);
  EXPECT_EQ(canvas.Image().size(), QSize(2 * W, 2 * H));
  EXPECT_TRUE(Painted(5, 5, clRed));
  EXPECT_TRUE(Painted(15, 5, clBlack));
  EXPECT_EQ(canvas.Dirty(), QRegion(0, 0, W, H));
}

}  // namespace
