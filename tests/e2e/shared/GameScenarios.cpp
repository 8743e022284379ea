// Whole games with the real program, the same on every desktop: keys and
// the pointer through the desktop's own input, results read off the screen.

#include "GameOnDesktop.h"
#include "OtherWindow.h"

#include "../Harness.h"

#include <QThread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

TEST_P(GameScenario, KeyboardGameFromStartToCrashToQuit) {
  TDesktop& game = Desktop();
  game.Key("space");
  QImage playing;
  ASSERT_TRUE(StatusLeaves({Ready}, &playing));
  // The start marker, in the trail colour, round the centre.
  ASSERT_TRUE(WaitUntil([&] { return At(Field(), 396 + 3, 269) == Lime; }, 5s));
  EXPECT_EQ(CountOf(Field(), Lime), CountOf(game.Grab(QRect(FieldCentre - QPoint(6, 6), QSize(13, 13))), Lime));

  // Held keys: right, then down; the point curves away and leaves the field.
  game.Hold("Right", 300ms);
  game.Hold("Down", 150ms);
  // The trail reaches the field's edge, and rings grow where it left.
  ASSERT_TRUE(WaitUntil(
      [&] {
        const QImage field = Field();
        for (int y = 0; y < 539; ++y)
          if (At(field, 791, y) == Lime) return true;
        for (int x = 396; x < 792; ++x)
          if (At(field, x, 538) == Lime) return true;
        return false;
      },
      10s));
  const int atCrash = CountOf(Field(), Lime);
  EXPECT_GT(atCrash, 3 * 300);  // 3 pixels wide, from the centre to the edge
  ASSERT_TRUE(WaitUntil([&] { return CountOf(Field(), Lime) > atCrash + 200; }, 5s));
  EXPECT_EQ(Status(), playing);  // a crash still says "PLAYING"

  game.Key("space");  // ends the game
  ASSERT_TRUE(StatusBecomes(Ready));
  // The title again, inside its frame; the end of the trail and the rings
  // stay right of it.
  ASSERT_TRUE(WaitUntil([&] { return At(Field(), 100, 250) == White; }, 5s));
  EXPECT_GT(CountOf(Field().copy(705, 0, 87, 539), Lime), 100);
  game.Key("Escape");  // quits from the title
  ExpectExitsCleanly();
}

TEST_P(GameScenario, MouseGameSteersPausesAndEnds) {
  TDesktop& game = Desktop();
  // A release on the field starts the game, from where the pointer is.
  game.ClickAt(FieldCentre);
  QImage playing;
  ASSERT_TRUE(StatusLeaves({Ready}, &playing));
  // Movements to the left, each more than the dead zone: acceleration to the left.
  for (int i = 1; i <= 4; ++i) {
    game.PointerTo(FieldCentre - QPoint(20 * i, 0));
    QThread::msleep(30);
  }
  ASSERT_TRUE(WaitUntil([&] { return At(Field(), 396 - 60, 269) == Lime; }, 5s));
  EXPECT_NE(At(Field(), 396 + 60, 269), Lime);  // it went left only

  game.Click(3);  // any button pauses
  QImage paused;
  ASSERT_TRUE(StatusLeaves({Ready, playing}, &paused));
  const QImage frozen = Field();
  QThread::msleep(300);
  EXPECT_EQ(Field(), frozen);

  game.Key("Escape");  // ends the paused game
  ASSERT_TRUE(StatusBecomes(Ready));
  game.Key("Escape");
  ExpectExitsCleanly();
}

TEST_P(GameScenario, EscapePausesAndACursorKeyResumes) {
  TDesktop& game = Desktop();
  const QImage playing = StartMovingRight();
  game.Key("Escape");
  QImage paused;
  ASSERT_TRUE(StatusLeaves({playing}, &paused));
  EXPECT_NE(paused, Ready);
  const QImage frozen = Field();
  QThread::msleep(300);
  EXPECT_EQ(Field(), frozen);
  game.Key("Left");  // resumes
  ASSERT_TRUE(StatusBecomes(playing));
  ASSERT_TRUE(WaitUntil([&] { return Field() != frozen; }, 5s));
  game.Key("Escape");
  ASSERT_TRUE(StatusBecomes(paused));
  game.Key("Escape");  // ends the paused game
  ASSERT_TRUE(StatusBecomes(Ready));
  game.Key("Escape");
  ExpectExitsCleanly();
}

// Another window taking the focus pauses the game as a minimise does: the
// status says what Esc's pause says and the point stands still; a click that
// gives the game back the focus resumes nothing, and a cursor key goes on
// with the game.
TEST_P(GameScenario, AnotherWindowTakingTheFocusPausesTheGame) {
  TDesktop& game = Desktop();
  const QImage playing = StartMovingRight();
  TOtherWindow other(DisplayVariable());
  ASSERT_TRUE(other.WaitUntilActive()) << other.ErrorOutput().toStdString();
  QImage paused;
  ASSERT_TRUE(StatusLeaves({playing}, &paused));
  EXPECT_NE(paused, Ready);
  const QImage frozen = Field();
  QThread::msleep(500);
  EXPECT_EQ(Field(), frozen) << "the point moved on";

  game.ClickAt({200, 16});  // the status bar, off every caption
  QThread::msleep(300);
  EXPECT_EQ(Status(), paused) << "the focus coming back resumed the game";
  EXPECT_EQ(Field(), frozen);

  game.Key("Left");  // resumes
  ASSERT_TRUE(StatusBecomes(playing));
  ASSERT_TRUE(WaitUntil([&] { return Field() != frozen; }, 5s));
  game.Key("Escape");  // Esc's pause shows the same "PAUSE"
  ASSERT_TRUE(StatusLeaves({playing}));
  EXPECT_EQ(Status(), paused);
  game.Key("Escape");
  ASSERT_TRUE(StatusBecomes(Ready));
  game.Key("Escape");
  ExpectExitsCleanly();
}

TEST_P(GameScenario, ExitCaptionQuitsDuringAGame) {
  Desktop().Key("space");
  ASSERT_TRUE(StatusLeaves({Ready}));
  Desktop().ClickAt({776, 16});  // "X"
  ExpectExitsCleanly();
}

// At a scale of 2 the field is drawn in device pixels: the trail is 6
// screen rows thick with sharp edges, and the marker's ring is anti-aliased
// pixel by pixel, not in 2 x 2 blocks of a picture drawn at half the size
// and enlarged.
TEST_P(ScaledScenario, FieldIsDrawnInDevicePixels) {
  Desktop->WriteStore("[GUI]\nLineColor=65280\nCycleColors=0\nSound=0\n[Level]\nLevel=2\n");
  ASSERT_TRUE(Desktop->LaunchAtScaleTwo()) << Desktop->ErrorOutput().toStdString();
  Desktop->PointerAway();
  const QRect window = Desktop->DeviceGeometry();
  ASSERT_EQ(window.size(), 2 * MainWindowSize);
  const QPoint centre = window.topLeft() + 2 * FieldCentre;
  const QRect marker(centre - QPoint(12, 12), QSize(24, 24));
  Desktop->Key("space");
  ASSERT_TRUE(WaitUntil([&] { return CountOf(Desktop->Screenshot().copy(marker), Lime) > 0; }, 5s));
  const QImage ring = Desktop->Screenshot().copy(marker);
  EXPECT_GT(MixedTwoByTwoBlocks(ring), 0);

  Desktop->Key("Right");
  const QPoint probe = centre + QPoint(2 * 40, 0);
  ASSERT_TRUE(WaitUntil([&] { return At(Desktop->Screenshot(), probe.x(), probe.y()) == Lime; }, 5s));
  const QImage column = Desktop->Screenshot().copy(QRect(probe - QPoint(0, 10), QSize(1, 21)));
  const TColumnCount count = CountColumn(column, Lime);
  EXPECT_EQ(count.Line, 6);
  EXPECT_EQ(count.Other, 0);
  Desktop->Key("Escape");
  Desktop->Key("Escape");
  Desktop->Key("Escape");
  ASSERT_TRUE(Desktop->WaitForExit(10s));
  EXPECT_EQ(Desktop->ExitCode(), 0);
}

}  // namespace
}  // namespace e2e
