// Whole games with the real program under the X server: the scenarios of
// every desktop (shared/GameScenarios.cpp), and what only the X server and
// its window manager do: a window that the game moves itself, minimising,
// and the window manager's own close.

#include "X11Desktop.h"
#include "shared/GameOnDesktop.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>

namespace e2e {

const TPlatform X11{"X11", "DISPLAY", &TX11Desktop::Make};
INSTANTIATE_TEST_SUITE_P(Shared, GameScenario, ::testing::Values(X11), PlatformName);
INSTANTIATE_TEST_SUITE_P(Shared, ScaledScenario, ::testing::Values(X11), PlatformName);

namespace {

using namespace std::chrono_literals;

class GameE2E : public TGameOnDesktop {
 protected:
  TDesktop& Desktop() override { return FDesktop; }
  const char* DisplayVariable() const override { return "DISPLAY"; }

  TX11Desktop FDesktop;
  TVornask& Game = FDesktop.Program();
};

TEST_F(GameE2E, DraggingTheStatusBarMovesTheWindow) {
  const QRect before = Game.Geometry();
  Game.MouseMove(Game.ToScreen({200, 16}));
  Game.MouseDown(1);
  for (int i = 1; i <= 5; ++i) Game.MouseMove(Game.ToScreen({200 + 10 * i, 16 + 8 * i}));
  Game.MouseUp(1);
  ASSERT_TRUE(WaitUntil([&] { return Game.Geometry().topLeft() == before.topLeft() + QPoint(50, 40); }, 5s))
      << Game.Geometry().x() << "," << Game.Geometry().y();
  EXPECT_EQ(Game.Geometry().size(), MainWindowSize);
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

// The window's pixels reach the X server inside its requests: with an image
// shared with the server, Qt would wait for the server before every tick's
// paint (see desktop/WindowBuffers.h). Qt maps that image from the server
// (a memfd) or attaches it (System V).
TEST_F(GameE2E, SharesNoImageWithTheXServer) {
  Game.Key("space");
  ASSERT_TRUE(WaitUntil([&] { return CountOf(Field(), Lime) > 0; }, 5s));
  QFile maps(QStringLiteral("/proc/%1/maps").arg(Game.Pid()));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  const QByteArray mapped = maps.readAll();
  EXPECT_FALSE(mapped.contains("/memfd:xorg")) << "an image mapped from the X server";
  EXPECT_FALSE(mapped.contains("/SYSV")) << "a System V segment";
  Game.PressOnKeyboard("alt+F4");
  ExpectExitsCleanly();
}

// Context switches of all the game's threads so far.
qint64 WakeUps(qint64 pid) {
  qint64 total = 0;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile status(tasks.filePath(task + QStringLiteral("/status")));
    if (!status.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.contains("ctxt_switches:"))
        total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
  }
  return total;
}

// On its title the game sleeps from its first second on: nothing it did at
// start (the window icon's pictures in Qt's pixmap cache, which flushes 30 s
// after they went in) wakes it later.
TEST_F(GameE2E, SleepsOnItsTitleFromItsFirstSecondOn) {
  std::this_thread::sleep_for(1s);
  const qint64 before = WakeUps(Game.Pid());
  ASSERT_GT(before, 0);
  std::this_thread::sleep_for(31s);
  EXPECT_EQ(WakeUps(Game.Pid()), before) << "the game woke on its title";
  Game.Key("Escape");
  ExpectExitsCleanly();
}

TEST_F(GameE2E, WindowManagerCloseEndsTheProgram) {
  Game.PressOnKeyboard("alt+F4");
  ExpectExitsCleanly();
}

}  // namespace
}  // namespace e2e
