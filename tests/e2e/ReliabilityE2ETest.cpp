// The real program in a hostile environment: standard error a pipe whose
// reader has gone, a file-size limit below the store's size, something
// other than a file at the store's path, no display to reach, a hang-up
// that the caller ignores, and a large store to save at exit.

#include "Harness.h"
#include "../common/NotAFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using e2e::RunCommand;
using e2e::TVornask;
using e2e::WaitUntil;

constexpr QPoint ExitCaption(776, 16);
constexpr int StoreKeys = 7 + 3 + 3 * 20;

QString IniPath(const TVornask& game) { return game.ConfigHome() + "/Kelvadyne/Vornask.ini"; }

int KeysIn(const QString& ini) { return QSettings(ini, QSettings::IniFormat).allKeys().size(); }

QByteArray ContentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A visible top-level window of the program other than its main window
// (the error report); empty while there is none.
QString OtherWindow(TVornask& game) {
  const e2e::TCommandResult r =
      RunCommand("xdotool", {"search", "--onlyvisible", "--pid", QString::number(game.Pid())});
  for (const QString& id : QString::fromLatin1(r.Output).split('\n', Qt::SkipEmptyParts))
    if (id != game.Window()) return id;
  return {};
}

// The process still runs (not ended, not a zombie waiting to be reaped).
bool StillRuns(qint64 pid) {
  const QByteArray stat = ContentOf(QStringLiteral("/proc/%1/stat").arg(pid));
  const qsizetype close = stat.lastIndexOf(')');
  return close > 0 && stat.size() > close + 2 && stat[close + 2] != 'Z' && stat[close + 2] != 'X';
}

QString WindowName(const QString& id) {
  return QString::fromUtf8(RunCommand("xdotool", {"getwindowname", id}).Output).trimmed();
}

// Ends the program with "X"; the save fails, and the error report must come
// up captioned "Vornask" and, once answered, let the program end with 0.
void QuitThroughTheErrorReport(TVornask& game) {
  game.ClickAt(ExitCaption);
  QString box;
  ASSERT_TRUE(WaitUntil([&] { return !(box = OtherWindow(game)).isEmpty(); }, 10s, 100ms))
      << "no error report came up";
  EXPECT_EQ(WindowName(box), "Vornask");
  RunCommand("xdotool", {"key", "--window", box, "Return"});
  RunCommand("xdotool", {"keyup", "Return"});
  ASSERT_TRUE(game.WaitForExit(10s));
  EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.ExitCode(), 0);
}

class ReliabilityE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "needs the X server of scripts/services.sh";
  }
  void TearDown() override { e2e::SaveScreenIfFailed(); }
};

// Standard error is a pipe that nobody reads any more, so anything written
// to it (a warning, a library's notice that no audio server answers) raises
// SIGPIPE; then the session sends SIGPIPE itself.
TEST_F(ReliabilityE2E, AClosedStandardErrorPipeAndSigpipeDoNotEndTheGame) {
  TVornask game;
  game.WriteStore("[GUI]\nSound=0\n");
  game.Process().setChildProcessModifier([] {
    int ends[2];
    if (::pipe(ends) != 0) return;
    ::close(ends[0]);
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[1]);
  });
  ASSERT_TRUE(game.Launch({{"PULSE_SERVER", "unix:/nonexistent/pulse/native"}}))
      << "the window did not come up; exit status " << game.ExitCode();
  game.Signal(SIGPIPE);
  EXPECT_FALSE(game.WaitForExit(1s)) << "SIGPIPE ended the game";
  game.ClickAt(ExitCaption);
  ASSERT_TRUE(game.WaitForExit(10s));
  EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.ExitCode(), 0);
  EXPECT_EQ(KeysIn(IniPath(game)), StoreKeys);
}

// The save at exit runs into the file-size limit: the write fails, the error
// report comes up, and the old file stays as it was.
TEST_F(ReliabilityE2E, AFileSizeLimitBelowTheStoreGivesTheErrorReportAndKeepsTheFile) {
  TVornask game;
  const QByteArray store = "[GUI]\nSound=0\n[Foreign]\nKey=" + QByteArray(64 * 1024, 'f') + "\n";
  game.WriteStore(store);
  game.Process().setChildProcessModifier([] {
    const rlimit limit{16 * 1024, 16 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  ASSERT_TRUE(game.Launch());
  QuitThroughTheErrorReport(game);
  EXPECT_EQ(ContentOf(IniPath(game)), store);
  EXPECT_EQ(QDir(game.ConfigHome() + "/Kelvadyne").entryList(QDir::Files | QDir::Hidden).size(), 1)
      << "no temporary file is left";
}

// Something other than a regular file at the store's path: the window comes
// up with the defaults (a named pipe used to block the start-up for good),
// the save reports that it cannot write there, and the thing stays.
struct TNotAFileCase {
  const char* Name;
  void (*Make)(const QString& path);
};

void PrintTo(const TNotAFileCase& c, std::ostream* os) { *os << c.Name; }

using notafile::MakeDeviceLink;
using notafile::MakeFifo;
using notafile::MakeSocket;

void MakeFolder(const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }

class ReliabilityNotAFileE2E : public ReliabilityE2E, public ::testing::WithParamInterface<TNotAFileCase> {};

TEST_P(ReliabilityNotAFileE2E, TheWindowComesUpAndTheSaveReportsIt) {
  TVornask game;
  const QString path = IniPath(game);
  ASSERT_TRUE(QDir().mkpath(game.ConfigHome() + "/Kelvadyne"));
  GetParam().Make(path);
  const QFileInfo before(path);
  ASSERT_TRUE(game.Launch()) << "the window did not come up";
  QuitThroughTheErrorReport(game);
  const QFileInfo after(path);
  EXPECT_EQ(after.isSymLink(), before.isSymLink());
  EXPECT_EQ(after.isDir(), before.isDir());
  EXPECT_EQ(after.isFile(), before.isFile());
  EXPECT_TRUE(after.exists());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReliabilityNotAFileE2E,
                         ::testing::Values(TNotAFileCase{"fifo", MakeFifo}, TNotAFileCase{"socket", MakeSocket},
                                           TNotAFileCase{"device", MakeDeviceLink},
                                           TNotAFileCase{"folder", MakeFolder}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Started with no display to reach, the program says so and ends with 1
// (it used to abort with a core dump); a platform the user names still works.
struct TNoDisplayCase {
  const char* Name;
  const char* Display;  // nullptr: unset
  const char* WaylandDisplay;
};

void PrintTo(const TNoDisplayCase& c, std::ostream* os) { *os << c.Name; }

QProcessEnvironment GameEnvironment(const QString& configHome) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", configHome);
  env.insert("XDG_CACHE_HOME", configHome + "/cache");
  for (const char* name : {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
  return env;
}

class ReliabilityNoDisplayE2E : public ::testing::TestWithParam<TNoDisplayCase> {};

TEST_P(ReliabilityNoDisplayE2E, SaysItNeedsADesktopSessionAndEndsWithOne) {
  QTemporaryDir config;
  QProcessEnvironment env = GameEnvironment(config.path());
  if (GetParam().Display) env.insert("DISPLAY", GetParam().Display);
  if (GetParam().WaylandDisplay) env.insert("WAYLAND_DISPLAY", GetParam().WaylandDisplay);
  QProcess game;
  game.setProcessEnvironment(env);
  game.start(QStringLiteral(VORNASK_BINARY), {});
  ASSERT_TRUE(game.waitForFinished(20000));
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << "ended by a signal";
  EXPECT_EQ(game.exitCode(), 1);
  const QByteArray errors = game.readAllStandardError();
  EXPECT_TRUE(errors.contains("Vornask needs a graphical desktop session")) << errors.constData();
  EXPECT_FALSE(errors.contains("Reinstalling the application")) << errors.constData();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReliabilityNoDisplayE2E,
                         ::testing::Values(TNoDisplayCase{"none", nullptr, nullptr},
                                           TNoDisplayCase{"x_server_gone", ":4242", nullptr},
                                           TNoDisplayCase{"wayland_socket_gone", nullptr, "vornask-nowhere"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ReliabilityPlatformE2E, APlatformTheUserNamesStillWorks) {
  QTemporaryDir config;
  QProcessEnvironment env = GameEnvironment(config.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess game;
  game.setProcessEnvironment(env);
  game.start(QStringLiteral(VORNASK_BINARY), {});
  ASSERT_TRUE(game.waitForStarted(10000));
  EXPECT_FALSE(game.waitForFinished(2000)) << game.readAllStandardError().constData();
  ::kill(static_cast<pid_t>(game.processId()), SIGTERM);
  ASSERT_TRUE(game.waitForFinished(20000));
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.exitCode(), 0);
  EXPECT_EQ(KeysIn(config.path() + "/Kelvadyne/Vornask.ini"), StoreKeys);
}

// Started under nohup: the hang-up stays ignored, SIGTERM still ends and saves.
TEST_F(ReliabilityE2E, AHangUpIgnoredByTheCallerStaysIgnored) {
  TVornask game;
  game.WriteStore("[GUI]\nSound=0\n");
  // nohup leaves the hang-up ignored and starts the game in its own place.
  game.StartThrough({QStringLiteral("nohup")});
  ASSERT_TRUE(game.Launch());
  game.Signal(SIGHUP);
  EXPECT_FALSE(game.WaitForExit(1s)) << "the hang-up ended the game";
  game.Signal(SIGTERM);
  ASSERT_TRUE(game.WaitForExit(10s));
  EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.ExitCode(), 0);
  EXPECT_EQ(KeysIn(IniPath(game)), StoreKeys);
}

// A large store (other programs' sections) takes seconds to save: the window
// is gone while the program still saves, so it never looks hung.
TEST_F(ReliabilityE2E, TheWindowGoesBeforeTheSaveOfALargeStore) {
  TVornask game;
  QByteArray store = "[GUI]\nSound=0\n[Foreign]\n";
  for (int k = 0; k < 60000; ++k) store += "Key" + QByteArray::number(k) + '=' + QByteArray(40, 'v') + '\n';
  game.WriteStore(store);
  ASSERT_TRUE(game.Launch());
  game.Signal(SIGTERM);
  bool savingWhenHidden = false;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const bool running = StillRuns(game.Pid());
        if (game.Mapped()) return false;
        savingWhenHidden = running;
        return true;
      },
      10s, 20ms));
  EXPECT_TRUE(savingWhenHidden) << "the window stayed until the program ended";
  ASSERT_TRUE(game.WaitForExit(120s));
  EXPECT_EQ(game.ExitCode(), 0);
  QSettings ini(IniPath(game), QSettings::IniFormat);
  EXPECT_EQ(ini.allKeys().size(), 60000 + StoreKeys);
}

}  // namespace
