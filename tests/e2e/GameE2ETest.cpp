// Whole games with the real program: keys and mouse through the X server,
// results read off the screen.

#include "Harness.h"

#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace std::chrono_literals;
using e2e::TVornask;
using e2e::AllOf;
using e2e::At;
using e2e::CountOf;
using e2e::WaitUntil;

using e2e::Black;
using e2e::Lime;

// Client-area rectangles.
const QRect StatusArea(300, 0, 192, 33);  // the status caption, whatever its text
const QRect FieldArea(0, 34, 792, 539);
constexpr QPoint FieldCentre(396, 34 + 269);

class GameE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"))
        << "needs the X server of scripts/services.sh";
    // A steady trail colour, so the trail can be found by its pixels.
    // Custom with Medium's limits: no high-score prompt at the end of a game.
    Game.WriteStore(
        "[GUI]\nLineColor=65280\nCycleColors=0\nSound=1\n"
        "[Level]\nLevel=0\nCustomVelocity=18\nCustomAcceleration=6\n");
    ASSERT_TRUE(Game.Launch()) << Game.ErrorOutput().toStdString();
    Game.MouseMove({1, 1});  // off the window: no hover, no steering
    ASSERT_TRUE(WaitUntil([&] { return !AllOf(Status(), Black); }, 10s));
    Ready = Status();
    // The title: its white frame's left side.
    ASSERT_TRUE(WaitUntil([&] { return At(Field(), 100, 250) == 0xFFFFFF; }, 5s));
  }

  void TearDown() override { e2e::SaveScreenIfFailed(); }

  QImage Status() { return Game.Grab(StatusArea); }
  QImage Field() { return Game.Grab(FieldArea); }

  // Waits for the status caption to show something other than the given ones.
  bool StatusLeaves(std::initializer_list<QImage> shown, QImage* now = nullptr) {
    return e2e::WaitForAnotherPicture([this] { return Status(); }, shown, now, 5s);
  }

  bool StatusBecomes(const QImage& expected) {
    return WaitUntil([&] { return Status() == expected; }, 5s);
  }

  // Esc until the title shows: a playing game pauses first, a crashed one ends at once.
  void EndTheGame(const QImage& playing) {
    Game.Key("Escape");
    ASSERT_TRUE(StatusLeaves({playing}));
    if (Status() != Ready) Game.Key("Escape");
    ASSERT_TRUE(StatusBecomes(Ready));
  }

  void ExpectExitsCleanly() {
    ASSERT_TRUE(Game.WaitForExit(10s));
    EXPECT_EQ(Game.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Game.ExitCode(), 0) << Game.ErrorOutput().toStdString();
  }

  TVornask Game;
  QImage Ready;  // the status caption showing "READY"
};

TEST_F(GameE2E, KeyboardGameFromStartToCrashToQuit) {
  Game.Key("space");
  QImage playing;
  ASSERT_TRUE(StatusLeaves({Ready}, &playing));
  // The start marker, in the trail colour, round the centre.
  ASSERT_TRUE(WaitUntil([&] { return At(Field(), 396 + 3, 269) == Lime; }, 5s));
  EXPECT_EQ(CountOf(Field(), Lime), CountOf(Game.Grab(QRect(396 - 6, 34 + 269 - 6, 13, 13)), Lime));

  // Held keys: right, then down; the point curves away and leaves the field.
  Game.KeyDown("Right");
  QThread::msleep(300);
  Game.KeyUp("Right");
  Game.KeyDown("Down");
  QThread::msleep(150);
  Game.KeyUp("Down");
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

  Game.Key("space");  // ends the game
  ASSERT_TRUE(StatusBecomes(Ready));
  // The title again, inside its frame; the end of the trail and the rings
  // stay right of it.
  ASSERT_TRUE(WaitUntil([&] { return At(Field(), 100, 250) == 0xFFFFFF; }, 5s));
  EXPECT_GT(CountOf(Field().copy(705, 0, 87, 539), Lime), 100);
  Game.Key("Escape");  // quits from the title
  ExpectExitsCleanly();
}

TEST_F(GameE2E, MouseGameSteersPausesAndEnds) {
  // A release on the field starts the game, from where the pointer is.
  Game.MouseMove(Game.ToScreen(FieldCentre));
  Game.Click(1);
  QImage playing;
  ASSERT_TRUE(StatusLeaves({Ready}, &playing));
  // Movements to the left, each more than the dead zone: acceleration to the left.
  for (int i = 1; i <= 4; ++i) {
    Game.MouseMove(Game.ToScreen(FieldCentre - QPoint(20 * i, 0)));
    QThread::msleep(30);
  }
  ASSERT_TRUE(WaitUntil([&] { return At(Field(), 396 - 60, 269) == Lime; }, 5s));
  EXPECT_NE(At(Field(), 396 + 60, 269), Lime);  // it went left only

  Game.Click(3);  // any button pauses
  QImage paused;
  ASSERT_TRUE(StatusLeaves({Ready, playing}, &paused));
  const QImage frozen = Field();
  QThread::msleep(300);
  EXPECT_EQ(Field(), frozen);

  Game.Key("Escape");  // ends the paused game
  ASSERT_TRUE(StatusBecomes(Ready));
  Game.Key("Escape");
  ExpectExitsCleanly();
}

TEST_F(GameE2E, DraggingTheStatusBarMovesTheWindow) {
  const QRect before = Game.Geometry();
  Game.MouseMove(Game.ToScreen({200, 16}));
  Game.MouseDown(1);
  for (int i = 1; i <= 5; ++i) Game.MouseMove(Game.ToScreen({200 + 10 * i, 16 + 8 * i}));
  Game.MouseUp(1);
  ASSERT_TRUE(WaitUntil([&] { return Game.Geometry().topLeft() == before.topLeft() + QPoint(50, 40); }, 5s))
      << Game.Geometry().x() << "," << Game.Geometry().y();
  EXPECT_EQ(Game.Geometry().size(), QSize(792, 573));
  Game.Key("Escape");
  ExpectExitsCleanly();
}

TEST_F(GameE2E, MinimisingPausesAndRestoringErasesTheField) {
  Game.Key("space");
  QImage playing;
  ASSERT_TRUE(StatusLeaves({Ready}, &playing));
  Game.Key("Right");
  ASSERT_TRUE(WaitUntil([&] { return At(Field(), 396 + 20, 269) == Lime; }, 5s));
  Game.Key("Left");  // steady speed from here
  Game.ClickAt({758, 16});  // "_"
  ASSERT_TRUE(WaitUntil([&] { return !Game.Mapped(); }, 5s));
  Game.MouseMove({1, 1});
  Game.Activate();  // restores it
  ASSERT_TRUE(WaitUntil([&] { return Game.Mapped(); }, 5s));
  QImage paused;
  ASSERT_TRUE(StatusLeaves({Ready, playing}, &paused));
  ASSERT_TRUE(WaitUntil([&] { return AllOf(Field(), Black); }, 5s));
  // Resumed, the trail goes on from where the point was, on the empty field.
  Game.Key("Right");
  ASSERT_TRUE(StatusBecomes(playing));
  ASSERT_TRUE(WaitUntil([&] { return CountOf(Field(), Lime) > 0; }, 5s));
  EXPECT_NE(At(Field(), 396 + 3, 269), Lime);  // the marker was erased
  EndTheGame(playing);
  Game.Key("Escape");
  ExpectExitsCleanly();
}

// Under a scale factor of 2 the field is drawn in device pixels: the trail
// is 6 screen rows thick with sharp edges, and the marker's ring is
// anti-aliased pixel by pixel, not in 2 x 2 blocks of a picture drawn at
// half the size and enlarged.
TEST(GameE2EScaled, FieldIsDrawnInDevicePixels) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
  TVornask game;
  game.WriteStore("[GUI]\nLineColor=65280\nCycleColors=0\nSound=0\n[Level]\nLevel=2\n");
  ASSERT_TRUE(game.Launch({{"QT_SCALE_FACTOR", "2"}}));
  game.MouseMove({1, 1});
  const QRect window = game.Geometry();
  ASSERT_EQ(window.size(), QSize(2 * 792, 2 * 573));
  const QPoint centre = window.topLeft() + 2 * FieldCentre;
  const QRect marker(centre - QPoint(12, 12), QSize(24, 24));
  game.Key("space");
  ASSERT_TRUE(WaitUntil([&] { return CountOf(e2e::Screenshot().copy(marker), Lime) > 0; }, 5s));
  const QImage ring = e2e::Screenshot().copy(marker);
  EXPECT_GT(e2e::MixedTwoByTwoBlocks(ring), 0);

  game.Key("Right");
  const QPoint probe = centre + QPoint(2 * 40, 0);
  ASSERT_TRUE(WaitUntil([&] { return At(e2e::Screenshot(), probe.x(), probe.y()) == Lime; }, 5s));
  const QImage column = e2e::Screenshot().copy(QRect(probe - QPoint(0, 10), QSize(1, 21)));
  const e2e::TColumnCount count = e2e::CountColumn(column, Lime);
  EXPECT_EQ(count.Line, 6);
  EXPECT_EQ(count.Other, 0);
  game.Key("Escape");
  game.Key("Escape");
  game.Key("Escape");
  ASSERT_TRUE(game.WaitForExit(10s));
  EXPECT_EQ(game.ExitCode(), 0);
}

TEST_F(GameE2E, ExitCaptionQuitsDuringAGame) {
  Game.Key("space");
  ASSERT_TRUE(StatusLeaves({Ready}));
  Game.ClickAt({776, 16});  // "X"
  ExpectExitsCleanly();
}

TEST_F(GameE2E, WindowManagerCloseEndsTheProgram) {
  Game.PressOnKeyboard("alt+F4");
  ExpectExitsCleanly();
}

}  // namespace
