// What a player sees of a crash on Wayland: the field stays solid while the
// rings grow, the rings pile up into a disc, and the title that follows
// leaves no hole either. The compositor's own background shows wherever the
// window's buffer is not opaque, so a field pixel in its colour is one the
// program failed to paint.

#include "WaylandHarness.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <optional>

namespace {

using namespace std::chrono_literals;
using e2e::At;
using e2e::CountOf;
using e2e::Lime;
using e2e::WaitUntil;
using e2e::White;

const QRect FieldArea(0, 34, 792, 539);
constexpr QPoint OffTheWindow(-200, -200);

// The longest unbroken run of a colour down one column.
int LongestRunDown(const QImage& image, int x, QRgb colour) {
  int longest = 0, run = 0;
  for (int y = 0; y < image.height(); ++y) {
    run = At(image, x, y) == colour ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

class WaylandCrashPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        << "needs the compositor of scripts/wayland-services.sh";
    // A steady trail colour on the black field; Custom: no name prompt.
    Game.WriteStore(
        "[GUI]\nLineColor=65280\nCycleColors=0\nSound=0\n"
        "[Level]\nLevel=0\nCustomVelocity=18\nCustomAcceleration=6\n");
    ASSERT_TRUE(Game.Launch()) << Game.ErrorOutput().toStdString();
    Game.MouseTo(OffTheWindow);
    ASSERT_TRUE(WaitUntil([&] { return At(Field(), 100, 250) == White; }, 10s));  // the title
    // The desktop beside the window: the colour a hole in the field shows.
    const QRect window = Game.Geometry();
    ASSERT_FALSE(window.contains(0, 0));
    Background = At(wl::Screenshot(), 0, 0);
    ASSERT_NE(Background, e2e::Black) << "a hole would not show on the black field";
    ASSERT_NE(Background, Lime);
  }

  void TearDown() override { wl::SaveScreenIfFailed(); }

  QImage Field() { return Game.Grab(FieldArea); }
  int SeeThrough(const QImage& field) const { return CountOf(field, Background); }

  wl::TWaylandVornask Game;
  QRgb Background = 0;
};

TEST_F(WaylandCrashPaint, FieldNeverShowsTheDesktopAndTheRingsPileUp) {
  Game.Key("space");
  ASSERT_TRUE(WaitUntil([&] { return At(Field(), 396 + 3, 269) == Lime; }, 5s));  // the marker
  Game.Hold("Right", 300ms);
  ASSERT_TRUE(WaitUntil([&] { return LongestRunDown(Field(), 791, Lime) >= 3; }, 10s));  // crashed

  // Four seconds of rings, some 80 of them, looked at as often as grim can.
  QElapsedTimer crash;
  crash.start();
  int worst = 0;
  QImage field;
  while (crash.elapsed() < 4000) {
    field = Field();
    worst = std::max(worst, SeeThrough(field));
  }
  EXPECT_EQ(worst, 0) << "field pixels showing the desktop during the crash";
  // Rings a pixel apart under a pen of three leave no gap: down the field's
  // last column they make one solid arc, some 160 pixels long by now.
  EXPECT_GT(LongestRunDown(field, 791, Lime), 100);

  Game.Key("Escape");  // ends the game
  ASSERT_TRUE(WaitUntil([&] { return At(Field(), 100, 250) == White; }, 5s));
  field = Field();
  EXPECT_EQ(SeeThrough(field), 0) << "field pixels showing the desktop under the title";
  EXPECT_GT(LongestRunDown(field, 791, Lime), 100) << "the rings stay beside the title";
  Game.Key("Escape");  // quits
  ASSERT_TRUE(Game.WaitForExit(10s));
  EXPECT_EQ(Game.ExitCode(), 0) << Game.ErrorOutput().right(4000).toStdString();
}

}  // namespace
