// The real program keeps its window's first picture in the user's cache;
// the next start shows it first, then paints the same window under it.

#include "Harness.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using e2e::At;
using e2e::RunCommand;
using e2e::TVornask;
using e2e::WaitUntil;

const QRect WindowArea(0, 0, 792, 573);
const QRect FieldArea(0, 34, 792, 539);

// The icon comes just after the first picture, with the rest of what
// follows it (the kept picture among them).
bool HasIcon(const TVornask& game) {
  return RunCommand("xprop", {"-id", game.Window(), "_NET_WM_ICON"}).Output.contains("=");
}

TEST(FirstFrameE2E, EveryStartLooksTheSameFromItsFirstPicture) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "needs the X server of scripts/services.sh";
  // One player's: the same store and cache at every start.
  QTemporaryDir config, cache;
  const QString kept = cache.filePath("Vornask/first-frame");
  QImage firstStart;
  QDateTime keptAt;
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    TVornask game;
    ASSERT_TRUE(game.Launch({{"XDG_CONFIG_HOME", config.path()}, {"XDG_CACHE_HOME", cache.path()}})) << game.ErrorOutput().toStdString();
    game.MouseMove({1, 1});  // off the window: no caption turns hot
    ASSERT_TRUE(WaitUntil([&] { return At(game.Grab(FieldArea), 100, 250) == e2e::White; }, 10s));
    const QImage first = game.Grab(WindowArea);
    ASSERT_TRUE(WaitUntil([&] { return HasIcon(game); }, 10s));
    const QImage settled = game.Grab(WindowArea);
    EXPECT_EQ(first, settled);
    if (start == 1)
      firstStart = settled;
    else
      EXPECT_EQ(settled, firstStart);
    // Kept once: the next starts find it under the same key, and the same.
    const QFileInfo file(kept);
    EXPECT_GT(file.size(), 792 * 573 * 4);
    if (start == 1)
      keptAt = file.lastModified();
    else
      EXPECT_EQ(file.lastModified(), keptAt);

    game.Key("Escape");
    ASSERT_TRUE(game.WaitForExit(10s));
    EXPECT_EQ(game.ExitCode(), 0) << game.ErrorOutput().toStdString();
  }
}

}  // namespace
