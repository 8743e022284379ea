// The store across runs of the real program: a game on Easy earns a place,
// the name typed at the prompt shows in lime in the table, the store holds
// it after "X", a new run shows the same table, and a run that the session
// ends with SIGTERM saves as well.

#include "Harness.h"
#include "PrivateScreen.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

using namespace std::chrono_literals;
using e2e::RunCommand;
using e2e::TPrivateScreen;
using e2e::TVornask;
using e2e::At;
using e2e::CountOf;
using e2e::WaitUntil;
using e2e::WindowGeometry;

using e2e::Black;
using e2e::Lime;
using e2e::FindWindow;
using e2e::KeyTo;

const QRect StatusArea(300, 0, 192, 33);
constexpr QPoint ScoreCaption(12, 16);
constexpr QPoint ExitCaption(776, 16);

// Where the rows of the high-score window are, in its client area.
const QRect TableArea(0, 50, 434, 240);
QRect TableRow(int i) { return QRect(0, 50 + 24 * i, 434, 22); }

// Which pixels are lit, whatever their colour: the table's texts.
QImage Ink(const QImage& image) {
  QImage ink(image.size(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ink.setPixel(x, y, At(image, x, y) == Black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  return ink;
}

// The high-score window's client area as it is on the screen.
QImage GrabWindow(const QString& id) {
  const QRect geometry = WindowGeometry(id);
  return e2e::Screenshot().copy(geometry);
}

int LimeRow(const QImage& hiscores) {
  int found = -1;
  for (int i = 0; i < 10; ++i)
    if (CountOf(hiscores.copy(TableRow(i)), Lime) > 20) found = found < 0 ? i : 99;
  return found;
}

class StoreE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"))
        << "needs the X server of scripts/services.sh";
  }

  void TearDown() override { e2e::SaveScreenIfFailed(); }

  static QString IniPath(const TVornask& game) { return game.ConfigHome() + "/Kelvadyne/Vornask.ini"; }

  static void LaunchReady(TVornask& game) {
    ASSERT_TRUE(game.Launch()) << game.ErrorOutput().toStdString();
    game.MouseMove({1, 1});
    ASSERT_TRUE(WaitUntil([&] { return CountOf(game.Grab(StatusArea), Black) < 192 * 33; }, 10s));
  }

  // Starts a game, steers the point out of the field diagonally (so both
  // velocities are non-zero and the score grows), and ends the crash with
  // Space: the name prompt comes up. Returns the prompt's window.
  static QString PlayToThePrompt(TVornask& game) {
    const QImage ready = game.Grab(StatusArea);
    game.Key("space");
    EXPECT_TRUE(WaitUntil([&] { return game.Grab(StatusArea) != ready; }, 5s));
    game.KeyDown("Right");
    game.KeyDown("Down");
    QThread::msleep(400);
    game.KeyUp("Down");
    game.KeyUp("Right");
    // Easy's limit of 14 pixels a tick takes the point out within about two
    // seconds; the rings then grow until Space.
    QThread::msleep(2500);
    game.Key("space");
    return FindWindow("Congratulations");
  }

  static void TypeName(const QString& prompt, const QString& name) {
    RunCommand("xdotool", {"windowactivate", "--sync", prompt});
    RunCommand("xdotool", {"type", "--delay", "30", "--window", prompt, name});
    KeyTo(prompt, {"Return"});
  }
};

TEST_F(StoreE2E, AnEasyGameEntersTheTableWhichTheStoreKeepsForTheNextRun) {
  TVornask first;
  first.WriteStore("[GUI]\nSound=0\n[Level]\nLevel=1\n");
  LaunchReady(first);

  const QString prompt = PlayToThePrompt(first);
  ASSERT_FALSE(prompt.isEmpty()) << "the name prompt did not come up";
  TypeName(prompt, "Tess Ter");

  const QString window = FindWindow("Hiscores");
  ASSERT_FALSE(window.isEmpty()) << "the high-score window did not come up";
  EXPECT_EQ(WindowGeometry(window).size(), QSize(434, 320));
  QImage shown;
  ASSERT_TRUE(WaitUntil(
      [&] {
        shown = GrabWindow(window);
        return LimeRow(shown) >= 0;
      },
      5s));
  const int row = LimeRow(shown);
  ASSERT_GE(row, 0);
  ASSERT_LT(row, 9) << "a fresh table's last score is 1; a real game beats more than that";
  KeyTo(window, {"Escape"});
  ASSERT_TRUE(WaitUntil([&] { return FindWindow("Hiscores", 100ms).isEmpty(); }, 5s));

  first.ClickAt(ExitCaption);
  ASSERT_TRUE(first.WaitForExit(10s));
  EXPECT_EQ(first.ExitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.ExitCode(), 0);

  QSettings ini(IniPath(first), QSettings::IniFormat);
  EXPECT_EQ(ini.status(), QSettings::NoError);
  EXPECT_EQ(ini.allKeys().size(), 7 + 3 + 3 * 20);
  EXPECT_EQ(ini.value("Level/Level").toString(), "1");
  EXPECT_EQ(ini.value("GUI/Sound").toString(), "0");
  const QString k = QString::number(row + 1);
  EXPECT_EQ(ini.value("HiscoreEasy/N" + k).toString(), "Tess Ter");
  const int score = ini.value("HiscoreEasy/S" + k).toInt();
  EXPECT_GT(score, 10 - row) << "it ranks above the row it pushed down";
  for (int i = 0; i < 10; ++i) {
    if (i == row) continue;
    const int was = i < row ? i : i - 1;  // the fresh row that now stands here
    EXPECT_EQ(ini.value(QString("HiscoreEasy/N%1").arg(i + 1)).toString(), "Player") << i;
    EXPECT_EQ(ini.value(QString("HiscoreEasy/S%1").arg(i + 1)).toInt(), 10 - was) << i;
  }
  for (const char* other : {"HiscoreMedium", "HiscoreHard"})
    EXPECT_EQ(ini.value(QString(other) + "/N1").toString(), "Player") << other;

  // The next run shows the same table from the score caption, this time
  // with no row in lime.
  QFile file(IniPath(first));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  TVornask second;
  second.WriteStore(file.readAll());
  LaunchReady(second);
  second.ClickAt(ScoreCaption);
  const QString again = FindWindow("Hiscores");
  ASSERT_FALSE(again.isEmpty());
  QImage reshown;
  ASSERT_TRUE(WaitUntil(
      [&] {
        reshown = GrabWindow(again);
        return CountOf(reshown.copy(TableArea), Black) < 434 * 240;
      },
      5s));
  EXPECT_EQ(LimeRow(reshown), -1);
  EXPECT_EQ(Ink(reshown.copy(TableArea)), Ink(shown.copy(TableArea))) << "the same names and scores";
  KeyTo(again, {"Escape"});
  ASSERT_TRUE(WaitUntil([&] { return FindWindow("Hiscores", 100ms).isEmpty(); }, 5s));
  second.Key("Escape");  // Esc on the title ends the program
  ASSERT_TRUE(second.WaitForExit(10s));
  EXPECT_EQ(second.ExitCode(), 0);
}

TEST_F(StoreE2E, ARunEndedBySigtermSavesItsScores) {
  TVornask game;
  game.WriteStore("[GUI]\nSound=0\n[Level]\nLevel=1\n");
  LaunchReady(game);
  const QString prompt = PlayToThePrompt(game);
  ASSERT_FALSE(prompt.isEmpty());
  TypeName(prompt, "Sig Term");
  const QString window = FindWindow("Hiscores");
  ASSERT_FALSE(window.isEmpty());
  KeyTo(window, {"space"});
  ASSERT_TRUE(WaitUntil([&] { return FindWindow("Hiscores", 100ms).isEmpty(); }, 5s));

  game.Signal(SIGTERM);
  ASSERT_TRUE(game.WaitForExit(10s));
  EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.ExitCode(), 0);
  QSettings ini(IniPath(game), QSettings::IniFormat);
  EXPECT_EQ(ini.allKeys().size(), 7 + 3 + 3 * 20);
  QStringList names;
  for (int k = 1; k <= 10; ++k) names << ini.value(QString("HiscoreEasy/N%1").arg(k)).toString();
  EXPECT_TRUE(names.contains("Sig Term")) << names.join(", ").toStdString();
}

// The session ends while the name prompt is up: the prompt goes away
// unanswered, nothing is entered, and the store is still written whole.
TEST_F(StoreE2E, SigtermDuringTheNamePromptStillSaves) {
  TVornask game;
  game.WriteStore("[GUI]\nSound=0\n[Level]\nLevel=1\n");
  LaunchReady(game);
  const QString prompt = PlayToThePrompt(game);
  ASSERT_FALSE(prompt.isEmpty());
  game.Signal(SIGTERM);
  ASSERT_TRUE(game.WaitForExit(10s));
  EXPECT_EQ(game.ExitCode(), 0);
  QSettings ini(IniPath(game), QSettings::IniFormat);
  EXPECT_EQ(ini.allKeys().size(), 7 + 3 + 3 * 20);
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(ini.value(QString("HiscoreEasy/N%1").arg(k)).toString(), "Player") << k;
}

// The X server goes away under a running game: Qt's X11 plugin ends the
// process at once, and the game still saves what an orderly exit saves,
// here the score just entered.
TEST_F(StoreE2E, ARunWhoseXServerDiesStillSavesItsScores) {
  TPrivateScreen server;
  ASSERT_TRUE(server.Ready()) << "no private X server with openbox: " << server.Output().toStdString();
  TVornask game;
  game.WriteStore("[GUI]\nSound=0\n[Level]\nLevel=1\n");
  LaunchReady(game);
  const QString prompt = PlayToThePrompt(game);
  ASSERT_FALSE(prompt.isEmpty());
  TypeName(prompt, "Ex Eleven");
  ASSERT_FALSE(FindWindow("Hiscores").isEmpty());

  server.Kill();
  ASSERT_TRUE(game.WaitForExit(10s)) << "the game outlived its X server";
  const QByteArray errors = game.ErrorOutput();
  EXPECT_TRUE(errors.contains("The X11 connection broke")) << errors.constData();
  QSettings ini(IniPath(game), QSettings::IniFormat);
  EXPECT_EQ(ini.allKeys().size(), 7 + 3 + 3 * 20);
  QStringList names;
  for (int k = 1; k <= 10; ++k) names << ini.value(QString("HiscoreEasy/N%1").arg(k)).toString();
  EXPECT_TRUE(names.contains("Ex Eleven")) << names.join(", ").toStdString();
}

}  // namespace
