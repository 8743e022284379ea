// Tens of thousands of seeded random inputs against the main window: key
// presses (held keys too), mouse moves and releases over the field, ticks,
// minimising and restoring. After every one the game must still make sense.

#include "FormMainRecorder.h"

#include "core/Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int EventsPerSeed = 8000;
#else
constexpr int EventsPerSeed = 20000;
#endif

const Qt::Key Keys[] = {Qt::Key_Space, Qt::Key_Escape, Qt::Key_Left, Qt::Key_Right,
                        Qt::Key_Up,    Qt::Key_Down,   Qt::Key_F1,   Qt::Key_F2,
                        Qt::Key_A,     Qt::Key_Return, Qt::Key_Tab,  Qt::Key_F5};

class RandomInput : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override {
    Form.FLevel = static_cast<TLevel>(GetParam() % 4);
    Form.FLineColor = clLime;
    Form.FCycleColors = GetParam() % 2 == 0;
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    RunPostedEvents();
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }

  void PressKey() {
    const Qt::Key key = Keys[Pick(std::size(Keys))];
    const bool repeat = Pick(3) == 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(&Form, &press);
  }

  void MoveMouse() {
    // Mostly small steps around the last place, sometimes a jump, sometimes outside.
    if (Pick(10) == 0)
      Mouse = QPoint(Pick(900) - 50, Pick(640) - 50);
    else
      Mouse += QPoint(Pick(25) - 12, Pick(25) - 12);
    QMouseEvent move(QEvent::MouseMove, QPointF(Mouse), Form.Field->mapToGlobal(QPointF(Mouse)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Form.Field, &move);
  }

  void ReleaseButton() {
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const Qt::MouseButton button = buttons[Pick(3)];
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(Mouse),
                        Form.Field->mapToGlobal(QPointF(Mouse)), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Form.Field, &release);
  }

  void OneEvent() {
    const int kind = Pick(100);
    if (kind < 40) {
      PressKey();
    } else if (kind < 60) {
      MoveMouse();
    } else if (kind < 63) {
      ReleaseButton();
    } else if (kind < 64) {
      Form.showMinimized();
      Form.showNormal();
    } else {
      Ticked = Form.FState == gsPlaying;  // only such a tick shows the score
      Form.TimerTimer();
    }
    // The paint pass runs between some events, not all: requests pile up.
    if (Pick(2) == 0) RunPostedEvents();
  }

  void CheckInvariants(int event) {
    SCOPED_TRACE("event " + std::to_string(event));
    const bool running = Form.FState == gsPlaying || Form.FState == gsCrashed;
    ASSERT_EQ(Form.LState->Caption().toStdString(), TGame::StatusText(Form.FState));
    ASSERT_EQ(Form.LState->x(), (792 - Form.LState->width()) / 2);
    ASSERT_EQ(Form.Timer->isActive(), running);
    ASSERT_LE(std::abs(Form.FAccX), Form.FMaxAcceleration);
    ASSERT_LE(std::abs(Form.FAccY), Form.FMaxAcceleration);
    ASSERT_LE(std::abs(Form.FVelX), Form.FMaxVelocity);
    ASSERT_LE(std::abs(Form.FVelY), Form.FMaxVelocity);
    ASSERT_FALSE(Form.isMinimized());
    // A new game starts at 0; within a game the score never falls.
    const bool newGame = PreviousState == gsReady && Form.FState == gsPlaying;
    if (!newGame) {
      ASSERT_GE(Form.FScore, PreviousScore);
    }
    if (Ticked) {
      ASSERT_EQ(Form.LScore->Caption(), QString::number(Form.FScore));
    }
    if (Form.FState == gsPlaying || Form.FState == gsPaused) {
      ASSERT_EQ(Form.FPitch, 873 + Form.FX - Form.FY);
    }
    PreviousState = Form.FState;
    PreviousScore = Form.FState == gsReady ? 0 : Form.FScore;
    Ticked = false;
  }

  TRecordingFormMain Form;
  std::mt19937 Random{GetParam()};
  QPoint Mouse{396, 269};
  TGameState PreviousState = gsReady;
  std::int32_t PreviousScore = 0;
  bool Ticked = false;
};

TEST_P(RandomInput, KeepsTheGameConsistent) {
  int games = 0, crashes = 0;
  for (int i = 0; i < EventsPerSeed; ++i) {
    const TGameState before = Form.FState;
    OneEvent();
    games += before == gsReady && Form.FState == gsPlaying;
    crashes += before == gsPlaying && Form.FState == gsCrashed;
    ASSERT_NO_FATAL_FAILURE(CheckInvariants(i));
  }
  RunPostedEvents();
  // The inputs did play: games were started and points left the field.
  EXPECT_GT(games, 10);
  EXPECT_GT(crashes, 0);
  for (const std::string& call : Form.Calls)
    EXPECT_TRUE(call == "end program" || call == "help" || call == "hiscore entry") << call;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
