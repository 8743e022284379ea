// A high score is in the store as soon as it is entered: the real program
// on Easy, a game that scores, the name prompt answered with OK, and then a
// SIGKILL, which saves nothing, leaves the entry in the file; an orderly end
// after the entry writes the very same file again.

#include "Harness.h"

#include <QFile>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace std::chrono_literals;
using e2e::RunCommand;
using e2e::TVornask;
using e2e::WaitUntil;
using e2e::FindWindow;
using e2e::KeyTo;

const QRect StatusArea(300, 0, 192, 33);
constexpr QPoint ExitCaption(776, 16);
const QByteArray EasyStore = "[GUI]\nSound=0\n[Level]\nLevel=1\n";

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class HiscoreSaveE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "needs the X server of scripts/services.sh";
    FGame.WriteStore(EasyStore);
    ASSERT_TRUE(FGame.Launch()) << FGame.ErrorOutput().toStdString();
    FGame.MouseMove({1, 1});
    ASSERT_TRUE(WaitUntil([&] { return !e2e::AllOf(FGame.Grab(StatusArea), e2e::Black); }, 10s));
  }

  void TearDown() override { e2e::SaveScreenIfFailed(); }

  QString IniPath() const { return FGame.ConfigHome() + "/Kelvadyne/Vornask.ini"; }

  // A game whose point leaves the field diagonally (both velocities
  // non-zero, so it scores), ended with Space; the name typed at the prompt
  // and taken with OK. Returns the high-score window that then shows.
  QString EnterAScore(const QString& name) {
    const QImage ready = FGame.Grab(StatusArea);
    FGame.Key("space");
    EXPECT_TRUE(WaitUntil([&] { return FGame.Grab(StatusArea) != ready; }, 5s));
    FGame.KeyDown("Right");
    FGame.KeyDown("Down");
    QThread::msleep(400);
    FGame.KeyUp("Down");
    FGame.KeyUp("Right");
    QThread::msleep(2500);  // out of the field within two seconds on Easy
    FGame.Key("space");
    const QString prompt = FindWindow("Congratulations");
    if (prompt.isEmpty()) return {};
    RunCommand("xdotool", {"windowactivate", "--sync", prompt});
    RunCommand("xdotool", {"type", "--delay", "30", "--window", prompt, name});
    KeyTo(prompt, {"Return"});
    return FindWindow("Hiscores");
  }

  // The names of the Easy table in the store file.
  QStringList StoredEasyNames() const {
    QSettings ini(IniPath(), QSettings::IniFormat);
    QStringList names;
    for (int k = 1; k <= 10; ++k) names << ini.value(QString("HiscoreEasy/N%1").arg(k)).toString();
    return names;
  }

  TVornask FGame;
};

TEST_F(HiscoreSaveE2E, AnEnteredScoreOutlivesAKill) {
  ASSERT_FALSE(EnterAScore("Kill Proof").isEmpty()) << "the high-score window did not come up";
  FGame.Signal(SIGKILL);
  ASSERT_TRUE(FGame.WaitForExit(10s));
  EXPECT_EQ(FGame.ExitStatus(), QProcess::CrashExit);

  QSettings ini(IniPath(), QSettings::IniFormat);
  EXPECT_EQ(ini.status(), QSettings::NoError);
  EXPECT_EQ(ini.allKeys().size(), 7 + 3 + 3 * 20) << "the whole store, settings included";
  EXPECT_EQ(ini.value("Level/Level").toString(), "1");
  const QStringList names = StoredEasyNames();
  EXPECT_EQ(names.count("Kill Proof"), 1) << names.join(", ").toStdString();
  EXPECT_EQ(names.count("Player"), 9);
}

// The store as the entry left it is the store of the end of the program.
TEST_F(HiscoreSaveE2E, AnOrderlyEndAfterAnEntryWritesTheSameFile) {
  const QString window = EnterAScore("Tidy End");
  ASSERT_FALSE(window.isEmpty()) << "the high-score window did not come up";
  const QByteArray entered = Contents(IniPath());
  ASSERT_TRUE(StoredEasyNames().contains("Tidy End"));
  KeyTo(window, {"Escape"});
  ASSERT_TRUE(WaitUntil([&] { return FindWindow("Hiscores", 100ms).isEmpty(); }, 5s));

  FGame.ClickAt(ExitCaption);
  ASSERT_TRUE(FGame.WaitForExit(10s));
  EXPECT_EQ(FGame.ExitStatus(), QProcess::NormalExit);
  EXPECT_EQ(FGame.ExitCode(), 0);
  EXPECT_EQ(Contents(IniPath()), entered);
}

}  // namespace
