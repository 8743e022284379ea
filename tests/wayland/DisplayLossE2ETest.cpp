// The compositor ends under a running game (it is told to exit, or it is
// killed): Qt's Wayland plugin ends the process at once, and the game still
// saves what an orderly exit saves, here the score just entered.
// Each test runs a headless sway of its own, so the shared one lives on.

#include "WaylandHarness.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

using namespace std::chrono_literals;
using e2e::RunCommand;
using e2e::WaitUntil;
using wl::TWaylandVornask;

// A headless sway started the way scripts/wayland-services.sh starts the
// shared one (as nobody, in a runtime directory of its own), whose sockets
// stand in WAYLAND_DISPLAY and SWAYSOCK while it lives.
class TPrivateSway {
 public:
  TPrivateSway() : FSavedDisplay(qgetenv("WAYLAND_DISPLAY")), FSavedSock(qgetenv("SWAYSOCK")) {
    QFile config(FDir.filePath("config"));
    if (!config.open(QIODevice::WriteOnly)) return;
    config.write(
        "output HEADLESS-1 resolution 1280x1024 position 0 0\n"
        "default_border none\ndefault_floating_border none\nfocus_follows_mouse no\nxwayland disable\n");
    config.close();
    RunCommand("chown", {"-R", "nobody:nogroup", FDir.path()});
    QFile::setPermissions(FDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env;
    env.insert("PATH", qEnvironmentVariable("PATH"));
    env.insert("XDG_RUNTIME_DIR", FDir.path());
    env.insert("HOME", FDir.path());
    env.insert("WLR_BACKENDS", "headless");
    env.insert("WLR_RENDERER", "pixman");
    env.insert("WLR_LIBINPUT_NO_DEVICES", "1");
    FSway.setProcessEnvironment(env);
    FSway.setStandardOutputFile(QProcess::nullDevice());
    FSway.setStandardErrorFile(FDir.filePath("sway.log"));
    FSway.start("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "sway", "-c",
                            FDir.filePath("config")});
    if (!FSway.waitForStarted(5000)) return;
    WaitUntil(
        [&] {
          const QDir dir(FDir.path());
          const QStringList ipc = dir.entryList({"sway-ipc.*.sock"}, QDir::System);
          const QStringList wayland = dir.entryList({"wayland-*"}, QDir::System);
          if (ipc.isEmpty() || wayland.isEmpty() || wayland.first().endsWith(".lock")) return false;
          qputenv("SWAYSOCK", dir.filePath(ipc.first()).toLocal8Bit());
          qputenv("WAYLAND_DISPLAY", dir.filePath(wayland.first()).toLocal8Bit());
          return RunCommand("swaymsg", {"-t", "get_version"}).ExitCode == 0;
        },
        10s, 100ms);
    // A keyboard that stays on the seat, as on a desktop: without one, every
    // wtype that ends takes the keyboard focus away, which pauses a game.
    FKeyboard.start("wtype", {"-s", "3600000"});
    if (FKeyboard.waitForStarted(5000)) QThread::msleep(400);
  }
  ~TPrivateSway() {
    if (FKeyboard.state() != QProcess::NotRunning) {
      FKeyboard.kill();
      FKeyboard.waitForFinished(5000);
    }
    if (FSway.state() != QProcess::NotRunning) {
      FSway.kill();
      FSway.waitForFinished(5000);
    }
    qputenv("WAYLAND_DISPLAY", FSavedDisplay);
    qputenv("SWAYSOCK", FSavedSock);
  }
  TPrivateSway(const TPrivateSway&) = delete;
  TPrivateSway& operator=(const TPrivateSway&) = delete;

  bool Running() { return FSway.state() == QProcess::Running && RunCommand("swaymsg", {"-t", "get_version"}).ExitCode == 0; }
  QByteArray Log() const {
    QFile log(FDir.filePath("sway.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : FSway.errorString().toLocal8Bit();
  }
  void Exit() { RunCommand("swaymsg", {"exit"}); }
  void Kill() { ::kill(static_cast<pid_t>(FSway.processId()), SIGKILL); }

 private:
  QTemporaryDir FDir;
  QProcess FSway;
  QProcess FKeyboard;
  QByteArray FSavedDisplay, FSavedSock;
};

struct TLossCase {
  const char* Name;
  void (*End)(TPrivateSway& sway);
};

void PrintTo(const TLossCase& c, std::ostream* os) { *os << c.Name; }

class WaylandDisplayLossE2E : public ::testing::TestWithParam<TLossCase> {};

TEST_P(WaylandDisplayLossE2E, TheEndingCompositorLeavesTheNewScoreInTheStore) {
  TPrivateSway sway;
  ASSERT_TRUE(sway.Running()) << "the private sway did not start: " << sway.Log().constData();
  TWaylandVornask game;
  game.WriteStore("[GUI]\nSound=0\n[Level]\nLevel=1\n");
  ASSERT_TRUE(game.Launch()) << game.ErrorOutput().toStdString();
  QThread::msleep(500);
  game.Key("space");
  QThread::msleep(300);
  // Diagonally, so the score grows; Easy's limit takes the point out within
  // about two seconds.
  game.Key("Right Down Right Down");
  QThread::msleep(2500);
  game.Key("space");
  ASSERT_TRUE(game.WaitFor("Congratulations")) << "the name prompt did not come up";
  ASSERT_TRUE(WaitUntil([&] { return game.Find("Congratulations") && game.Find("Congratulations")->Focused; }, 5s));
  game.Type("Tess Ter");
  game.Key("Return");
  ASSERT_TRUE(game.WaitFor("Hiscores")) << "the high-score window did not come up";

  GetParam().End(sway);
  ASSERT_TRUE(game.WaitForExit(10s)) << "the game outlived its compositor";
  const QByteArray errors = game.ErrorOutput();
  EXPECT_TRUE(errors.contains("The Wayland connection broke")) << errors.constData();
  QFile store(game.ConfigHome() + "/Kelvadyne/Vornask.ini");
  ASSERT_TRUE(store.open(QIODevice::ReadOnly)) << "nothing was saved";
  const QByteArray ini = store.readAll();
  EXPECT_TRUE(ini.contains("=Tess Ter\n")) << ini.constData();
  EXPECT_TRUE(ini.contains("[HiscoreHard]\n")) << ini.constData();
  EXPECT_TRUE(ini.contains("[Level]\nCustomAcceleration=5\nCustomVelocity=30\nLevel=1\n")) << ini.constData();
}

INSTANTIATE_TEST_SUITE_P(Ways, WaylandDisplayLossE2E,
                         ::testing::Values(TLossCase{"swaymsg_exit", [](TPrivateSway& s) { s.Exit(); }},
                                           TLossCase{"sway_killed", [](TPrivateSway& s) { s.Kill(); }}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
