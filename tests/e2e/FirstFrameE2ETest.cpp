// The real program's first picture on screen is its whole window, the same
// at every start, and a start keeps nothing in the cache: it removes the
// picture that earlier versions kept there, whatever stands at its name.

#include "Harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono_literals;
using e2e::At;
using e2e::RunCommand;
using e2e::TVornask;
using e2e::WaitUntil;

const QRect WindowArea(0, 0, 792, 573);
const QRect FieldArea(0, 34, 792, 539);

// The icon comes just after the first picture, with the rest of what
// follows it.
bool HasIcon(const TVornask& game) {
  return RunCommand("xprop", {"-id", game.Window(), "_NET_WM_ICON"}).Output.contains("=");
}

// Something stands at the path, a dangling link included.
bool Stands(const QString& path) { return QFileInfo(path).isSymLink() || QFileInfo::exists(path); }

// Starts the game with the cache, waits until its title is on screen and its
// icon set, and gives the first picture and the settled one.
void StartAndSettle(TVornask& game, const QString& cache, QImage& first, QImage& settled) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "needs the X server of scripts/services.sh";
  ASSERT_TRUE(game.Launch({{"XDG_CACHE_HOME", cache}})) << game.ErrorOutput().toStdString();
  game.MouseMove({1, 1});  // off the window: no caption turns hot
  ASSERT_TRUE(WaitUntil([&] { return At(game.Grab(FieldArea), 100, 250) == e2e::White; }, 10s));
  first = game.Grab(WindowArea);
  ASSERT_TRUE(WaitUntil([&] { return HasIcon(game); }, 10s));
  settled = game.Grab(WindowArea);
}

void Quit(TVornask& game) {
  game.Key("Escape");
  ASSERT_TRUE(game.WaitForExit(10s));
  EXPECT_EQ(game.ExitCode(), 0) << game.ErrorOutput().toStdString();
}

TEST(FirstFrameE2E, EveryStartLooksTheSameFromItsFirstPictureAndKeepsNothing) {
  QTemporaryDir cache;  // one player's, at every start
  QImage firstStart;
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    TVornask game;
    QImage first, settled;
    StartAndSettle(game, cache.path(), first, settled);
    EXPECT_EQ(first, settled);
    if (start == 1)
      firstStart = settled;
    else
      EXPECT_EQ(settled, firstStart);
    EXPECT_TRUE(QDir(cache.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    Quit(game);
  }
}

// What an earlier version, or anyone, left at the old picture's name.
struct TOldPictureCase {
  const char* Name;
  std::function<void(const QString& path, const QString& outside)> Make;
  bool OtherFileBeside;  // the folder then stays, with it
};

void PrintTo(const TOldPictureCase& c, std::ostream* os) { *os << c.Name; }

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class OldFirstFrame : public ::testing::TestWithParam<TOldPictureCase> {};

TEST_P(OldFirstFrame, IsRemovedWithoutTouchingWhatALinkPointsTo) {
  QTemporaryDir cache, elsewhere;
  const QString folder = cache.filePath("Vornask");
  const QString path = folder + "/first-frame";
  const QString outside = elsewhere.filePath("precious");
  WriteFile(outside, "not the game's");
  ASSERT_TRUE(QDir().mkpath(folder));
  GetParam().Make(path, outside);
  if (GetParam().OtherFileBeside) WriteFile(folder + "/other", "someone's");
  ASSERT_TRUE(Stands(path));

  TVornask game;
  QImage first, settled;
  StartAndSettle(game, cache.path(), first, settled);  // a FIFO there once hung the start here
  EXPECT_EQ(first, settled);
  ASSERT_TRUE(WaitUntil([&] { return !Stands(path); }, 5s));
  EXPECT_EQ(QFileInfo::exists(folder), GetParam().OtherFileBeside);
  QFile kept(outside);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "not the game's");
  Quit(game);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OldFirstFrame,
    ::testing::Values(
        TOldPictureCase{"File", [](const QString& path, const QString&) { WriteFile(path, QByteArray(1 << 20, 'p')); },
                        false},
        TOldPictureCase{"FileWithAnotherBeside",
                        [](const QString& path, const QString&) { WriteFile(path, "Vornask first frame 1\n"); }, true},
        TOldPictureCase{"LinkToAFileElsewhere",
                        [](const QString& path, const QString& outside) { ASSERT_TRUE(QFile::link(outside, path)); },
                        false},
        TOldPictureCase{"Fifo",
                        [](const QString& path, const QString&) {
                          ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                        },
                        false}),
    [](const ::testing::TestParamInfo<TOldPictureCase>& info) { return std::string(info.param.Name); });

}  // namespace
