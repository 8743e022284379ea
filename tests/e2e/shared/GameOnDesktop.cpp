/*
 * Brings the program to its title and keeps that caption's picture in Ready, against which the
 * later helpers judge whether a game has started or ended.
 */
#include "GameOnDesktop.h"

#include "../Harness.h"

namespace e2e {

using namespace std::chrono_literals;

void TGameOnDesktop::SetUp() {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty(DisplayVariable()))
      << "needs the " << DisplayVariable() << " of the test services (scripts/services.sh, scripts/wayland-services.sh)";
  TDesktop& desktop = Desktop();
  desktop.WriteStore(Store());
  ASSERT_TRUE(desktop.Launch(Environment())) << desktop.ErrorOutput().toStdString();
  desktop.PointerAway();  // no hover, no steering
  // While the caption is all black it has no text yet, and Ready must not be taken from it.
  ASSERT_TRUE(WaitUntil([&] { return !AllOf(Status(), Black); }, 10s));
  Ready = Status();
  // The title: its white frame's left side.
  ASSERT_TRUE(WaitUntil([&] { return At(Field(), 100, 250) == White; }, 5s));
}

QImage TGameOnDesktop::StartMovingRight() {
  Desktop().Key("space");
  QImage playing;
  EXPECT_TRUE(StatusLeaves({Ready}, &playing));
  Desktop().KeysApart("Right", 100ms, "Left");
  // In field coordinates the centre is (396, 269), since 303 less the field's top of 34 is 269;
  // the trail must reach 12 pixels right of it.
  EXPECT_TRUE(WaitUntil([&] { return At(Field(), 396 + 12, 269) == Lime; }, 5s));
  return playing;
}

void TGameOnDesktop::EndTheGame(const QImage& playing) {
  Desktop().Key("Escape");
  ASSERT_TRUE(StatusLeaves({playing}));
  // A paused game needs a second Escape; a crashed one is already at the title, where another
  // would quit the program.
  if (Status() != Ready) Desktop().Key("Escape");
  ASSERT_TRUE(StatusBecomes(Ready));
}

void TGameOnDesktop::ExpectExitsCleanly() {
  TDesktop& desktop = Desktop();
  ASSERT_TRUE(desktop.WaitForExit(10s));
  EXPECT_EQ(desktop.ExitStatus(), QProcess::NormalExit);
  EXPECT_EQ(desktop.ExitCode(), 0) << desktop.ErrorOutput().right(4000).toStdString();
}

void ScaledScenario::SetUp() {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty(GetParam().DisplayVariable));
}

}  // namespace e2e
