// The crash ring's pixels as runs of rows, against the rule itself taken
// pixel by pixel.
#include "paint/CanvasGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int W = 60;
constexpr int H = 40;

struct TRingCase {
  const char* Name;
  double Cx, Cy, Inner, Outer;
};

std::ostream& operator<<(std::ostream& out, const TRingCase& c) { return out << c.Name; }

// Which pixels the runs cover, and how often.
std::vector<int> Covered(const TRingCase& c) {
  std::vector<int> hits(W * H, 0);
  ForEachRingSpan(c.Cx, c.Cy, c.Inner, c.Outer, W, H, [&](int row, int left, int right) {
    ASSERT_GE(row, 0);
    ASSERT_LT(row, H);
    ASSERT_GE(left, 0);
    ASSERT_LE(left, right);
    ASSERT_LT(right, W);
    for (int x = left; x <= right; ++x) ++hits[row * W + x];
  });
  return hits;
}

// A pixel is in when its centre lies between the circles, the outer one
// included, the inner one not.
bool InRing(const TRingCase& c, int x, int y) {
  const double dx = std::abs(x + 0.5 - c.Cx);
  const double dy = std::abs(y + 0.5 - c.Cy);
  if (dy > c.Outer) return false;
  const double outer = std::sqrt((c.Outer - dy) * (c.Outer + dy));
  if (dx > outer) return false;
  if (dy >= c.Inner) return true;
  return dx >= std::sqrt((c.Inner - dy) * (c.Inner + dy));
}

const TRingCase RingCases[] = {
    {"InsideTheGrid", 30, 20, 8.5, 11.5},
    {"OnPixelCentres", 30.5, 20.5, 9, 12},
    {"OnPixelCorners", 30, 20, 9, 12},
    {"PastTheLeftEdge", -2, 20, 13.5, 16.5},
    {"PastTheRightEdge", 63.25, 17.5, 10, 13},
    {"AboveTheGrid", 25, -6, 10.5, 13.5},
    {"BelowTheGrid", 35, 47.75, 9.5, 12.5},
    {"PastACorner", -3.5, -4.5, 12, 15},
    {"AcrossTheCorners", 30, 20, 31, 34},
    {"AroundTheWholeGrid", 30, 20, 60, 63},
    {"FarBeside", -500, 20, 20, 23},
    {"ThinnerThanAPixel", 30.3, 19.7, 10.2, 10.6},
    {"NoHole", 30, 20, 0, 3},
    {"TouchingTheLastColumn", 48.5, 20.5, 8, 11},
    {"TouchingTheFirstRow", 30.5, 11.5, 8, 11},
    {"Huge", -19980, 20, 20000, 20003},
    // Rows mirror each other about a centre on a row's middle or edge; here
    // one of each pair lies beyond the grid, or both do, or none has one.
    {"MirrorsAboveTheGrid", 30, 4, 9, 12},
    {"MirrorsBelowTheGrid", 30, 35.5, 9, 12},
    {"MirrorsBesideTheGrid", 30, -20, 30, 33},
    {"NoMirrorsOffTheHalfRows", 30, 20.3, 9, 12},
    // Three rows from the centre a circle of radius 5 is 4 wide each way,
    // exactly: these pass through the centres of the first and last columns.
    {"InnerCircleThroughTheFirstColumn", 4.5, 20.5, 5, 8},
    {"InnerCircleThroughTheLastColumn", 55.5, 20.5, 5, 8},
    {"OuterCircleThroughTheFirstColumn", -3.5, 20.5, 2, 5},
    {"OuterCircleThroughTheLastColumn", 63.5, 20.5, 2, 5},
};

class RingSpans : public ::testing::TestWithParam<TRingCase> {};

TEST_P(RingSpans, CoverEachPixelOfTheRingOnceAndNoOther) {
  const TRingCase& c = GetParam();
  const std::vector<int> hits = Covered(c);
  if (HasFatalFailure()) return;
  int inRing = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const bool in = InRing(c, x, y);
      inRing += in;
      EXPECT_EQ(hits[y * W + x], in ? 1 : 0) << "pixel " << x << ", " << y;
    }
  // The table's rings that touch the grid do so with more than a pixel or two.
  if (std::string(c.Name) != "FarBeside" && std::string(c.Name) != "AroundTheWholeGrid") {
    EXPECT_GT(inRing, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Rings, RingSpans, ::testing::ValuesIn(RingCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
