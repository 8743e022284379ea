/*
 * Runs the real program as a child process and works it from outside through helper commands:
 * xdotool for windows and input, xprop and xwininfo for window state, import for pixels.
 * RunCommand starts each helper and blocks until it ends, and WaitUntil repeats such queries until
 * one holds. Launch stores the window id and the geometry that later calls share, so it must
 * succeed before keys or grabs mean anything. Client coordinates are translated by the last
 * Geometry read, which has to be repeated once the window has moved.
 */
#include "Harness.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

#include <signal.h>

namespace e2e {

namespace {

QString Binary() { return QStringLiteral(VORNASK_BINARY); }

int MsOf(std::chrono::milliseconds ms) { return static_cast<int>(ms.count()); }

}  // namespace

TCommandResult RunCommand(const QString& program, const QStringList& arguments,
                          std::chrono::milliseconds timeout) {
  // The defaults, Finished false and ExitCode -1, are what a caller gets when the program does not
  // start or runs out of time.
  TCommandResult result;
  QProcess process;
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(program, arguments);
  // Starting and finishing each get the full timeout, so a call allowed 10 s can take nearly 20 s.
  if (!process.waitForStarted(MsOf(timeout))) return result;
  if (!process.waitForFinished(MsOf(timeout))) {
    process.kill();
    process.waitForFinished();
    return result;
  }
  // A crash counts as not finished, but a non-zero exit code does not, so callers that need
  // success check ExitCode as well.
  result.Finished = process.exitStatus() == QProcess::NormalExit;
  result.ExitCode = process.exitCode();
  result.Output = process.readAllStandardOutput();
  return result;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    // Tested before the clock, so the condition runs at least once even with a zero timeout. A
    // slow condition is not interrupted and can overrun the limit by its own running time.
    if (condition()) return true;
    if (clock.elapsed() > timeout.count()) return false;
    QThread::msleep(static_cast<unsigned long>(interval.count()));
  }
}

// Pictures are compared by content. *now is written only on success and keeps its old value after
// a timeout; with an empty list the first grab is accepted.
bool WaitForAnotherPicture(const std::function<QImage()>& grab, std::initializer_list<QImage> shown,
                           QImage* now, std::chrono::milliseconds timeout) {
  return WaitUntil(
      [&] {
        const QImage picture = grab();
        for (const QImage& s : shown)
          if (picture == s) return false;
        if (now) *now = picture;
        return true;
      },
      timeout);
}

bool WaitForWindowManager() {
  return WaitUntil(
      [] {
        const TCommandResult r =
            RunCommand("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
        // Judged by the text, because xprop also ends normally when the root window lacks the
        // property.
        return r.Finished && r.Output.contains("window id");
      },
      std::chrono::seconds(10), std::chrono::milliseconds(100));
}

QImage PictureFrom(const QString& program, const QStringList& arguments) {
  const TCommandResult r = RunCommand(program, arguments);
  QImage image;
  if (r.Finished && r.ExitCode == 0) image.loadFromData(r.Output, "PNG");
  // One fixed format, so that comparisons of pixels and whole pictures don't depend on how the PNG
  // was encoded. A null image stays null.
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage Screenshot() { return PictureFrom("import", {"-window", "root", "png:-"}); }

void SaveScreenIfFailed(const QString& suite, const std::function<QImage()>& screenshot) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!test || !test->result()->Failed()) return;
  const QString file = QStringLiteral("/tmp/vornask-%1-%2.png").arg(suite, test->name());
  screenshot().save(file);
  std::cerr << "screen saved to " << file.toStdString() << '\n';
}

void SaveScreenIfFailed() { SaveScreenIfFailed("e2e", Screenshot); }

TVornask::TVornask() = default;

TVornask::~TVornask() {
  // The X server holds the key state, not the program, so a test that stopped between KeyDown and
  // KeyUp would pass a held key on to the next one.
  Xdotool({"keyup", "Escape", "space", "Left", "Up", "Right", "Down"});  // nothing stays held
  if (FProcess.state() != QProcess::NotRunning) {
    FProcess.kill();
    FProcess.waitForFinished(5000);
  }
}

void TVornask::WriteStore(const QByteArray& ini) {
  QDir(FConfig.path()).mkpath("Kelvadyne");
  QFile file(FConfig.path() + "/Kelvadyne/Vornask.ini");
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(ini);
}

bool TVornask::Launch(const QMap<QString, QString>& environment) {
  if (!WaitForWindowManager()) return false;
  QProcessEnvironment env = ProgramEnvironment();
  env.insert("XDG_CONFIG_HOME", FConfig.path());
  env.insert("XDG_CACHE_HOME", FCache.path());
  env.remove("QT_QPA_PLATFORM");  // the X server, whatever the widget tests use
  // Inserted last, so the caller's variables win over the private directories and the inherited
  // environment.
  for (auto it = environment.begin(); it != environment.end(); ++it) env.insert(it.key(), it.value());
  FProcess.setProcessEnvironment(env);
  FProcess.setProcessChannelMode(QProcess::SeparateChannels);
  // With the launcher {"nohup"} the command becomes nohup followed by the binary. A launcher has
  // to replace itself with the program, as nohup does, or the window search below would look for
  // the wrong pid.
  if (FLauncher.isEmpty())
    FProcess.start(Binary(), {});
  else
    FProcess.start(FLauncher.first(), FLauncher.mid(1) << Binary());
  if (!FProcess.waitForStarted(10000)) return false;
  // --sync blocks until a window appears; the 15 s limit is what ends the wait if none does.
  const TCommandResult found = RunCommand(
      "xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(Pid())},
      std::chrono::seconds(15));
  if (!found.Finished || found.ExitCode != 0) return false;
  FWindow = QString::fromLatin1(found.Output).split('\n', Qt::SkipEmptyParts).value(0);
  if (FWindow.isEmpty()) return false;
  Geometry();
  return true;
}

QString ShownWindow(qint64 pid, const QString& namePattern) {
  // --all demands both pid and name; xdotool otherwise accepts a window that matches either.
  // Without --sync it answers at once, and no match leaves the output, and so the id, empty.
  const TCommandResult r = RunCommand(
      "xdotool", {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", namePattern},
      std::chrono::seconds(2));
  return QString::fromLatin1(r.Output).split('\n', Qt::SkipEmptyParts).value(0);
}

QProcessEnvironment ProgramEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString asan = env.value("ASAN_OPTIONS");
  if (!asan.isEmpty())
    env.insert("ASAN_OPTIONS", QString(asan).replace("strict_string_checks=1", "strict_string_checks=0"));
  return env;
}

QString FindWindow(const QString& title, std::chrono::milliseconds timeout) {
  QString id;
  WaitUntil(
      [&] {
        // The title becomes an anchored regular expression, so characters such as "(" or "." in it
        // act as pattern syntax.
        const TCommandResult r = RunCommand("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"});
        id = QString::fromLatin1(r.Output).split('\n', Qt::SkipEmptyParts).value(0);
        return !id.isEmpty();
      },
      timeout, std::chrono::milliseconds(100));
  return id;
}

void KeyTo(const QString& window, const QStringList& keys) {
  RunCommand("xdotool", QStringList{"key", "--window", window} + keys);
  RunCommand("xdotool", QStringList{"keyup"} + keys);
}

QRect WindowGeometry(const QString& window) {
  const TCommandResult r = RunCommand("xdotool", {"getwindowgeometry", "--shell", window});
  QMap<QString, int> values;
  for (const QByteArray& line : r.Output.split('\n')) {
    const int eq = line.indexOf('=');
    // Takes lines such as "WIDTH=601". Names that never came read as 0, so a failed command yields
    // an empty rectangle at 0, 0.
    if (eq > 0) values[QString::fromLatin1(line.left(eq))] = line.mid(eq + 1).toInt();
  }
  return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
}

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

int CountOf(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += At(image, x, y) == colour;
  return n;
}

int MixedTwoByTwoBlocks(const QImage& image) {
  int mixed = 0;
  // Blocks start at even coordinates, so the image must begin on a layout pixel's edge. An odd
  // last row or column is left out: 5 x 5 pixels give 4 blocks.
  for (int y = 0; y + 1 < image.height(); y += 2)
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb c = At(image, x, y);
      mixed += At(image, x + 1, y) != c || At(image, x, y + 1) != c || At(image, x + 1, y + 1) != c;
    }
  return mixed;
}

TColumnCount CountColumn(const QImage& column, QRgb line) {
  TColumnCount count;
  for (int y = 0; y < column.height(); ++y) {
    const QRgb c = At(column, 0, y);
    count.Line += c == line;
    count.Other += c != line && c != 0x000000;
  }
  return count;
}

// An image without pixels passes, since 0 equals 0.
bool AllOf(const QImage& image, QRgb colour) {
  return CountOf(image, colour) == image.width() * image.height();
}

QRect TVornask::Geometry() {
  FGeometry = WindowGeometry(FWindow);
  return FGeometry;
}

bool TVornask::Mapped() {
  const TCommandResult r = RunCommand("xwininfo", {"-id", FWindow});
  return r.Output.contains("IsViewable");
}

void TVornask::Xdotool(const QStringList& arguments) { RunCommand("xdotool", arguments); }

// xdotool sends keys for the focused window through the X server's keyboard,
// and gives up between press and release when the press closes the window:
// the key would stay down and repeat into the next program. So every key is
// released once more afterwards.
void TVornask::Key(const QString& keys) {
  // Spaces separate keys pressed one after another; a combination such as "alt+F4" stays one
  // argument.
  Xdotool(QStringList{"key", "--window", FWindow} + keys.split(' '));
  Xdotool(QStringList{"keyup"} + keys.split(' '));
}

void TVornask::Activate() { Xdotool({"windowactivate", "--sync", FWindow}); }

void TVornask::KeyDown(const QString& key) {
  // keydown names no window and reaches whichever has the focus, so the program's must be active
  // first.
  Activate();
  Xdotool({"keydown", key});
}

void TVornask::PressOnKeyboard(const QString& keys) {
  Activate();
  Xdotool(QStringList{"key"} + keys.split(' '));
  Xdotool(QStringList{"keyup"} + keys.split(' '));
}

void TVornask::KeyUp(const QString& key) { Xdotool({"keyup", key}); }

QPoint MouseLocation() {
  const TCommandResult r = RunCommand("xdotool", {"getmouselocation", "--shell"});
  // Stays at -1, -1 when the query fails, which equals no point on the screen, so MouseMove still
  // moves.
  QPoint p(-1, -1);
  for (const QByteArray& line : r.Output.split('\n')) {
    if (line.startsWith("X=")) p.setX(line.mid(2).toInt());
    if (line.startsWith("Y=")) p.setY(line.mid(2).toInt());
  }
  return p;
}

// xdotool's --sync waits for a movement even when the pointer is already there.
void TVornask::MouseMove(QPoint screen) {
  if (MouseLocation() == screen) return;
  Xdotool({"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y())});
}

void TVornask::MouseDown(int button) { Xdotool({"mousedown", QString::number(button)}); }

void TVornask::MouseUp(int button) { Xdotool({"mouseup", QString::number(button)}); }

void TVornask::Click(int button) { Xdotool({"click", QString::number(button)}); }

void TVornask::ClickAt(QPoint client, int button) {
  MouseMove(ToScreen(client));
  Click(button);
}

QImage TVornask::Grab(const QRect& client) {
  // Cut from the whole screen, so anything lying over the window is in the picture too.
  return Screenshot().copy(client.translated(FGeometry.topLeft()));
}

bool TVornask::WaitForExit(std::chrono::milliseconds timeout) {
  // waitForFinished returns false for a process that has already ended, which would look like a
  // timeout.
  if (FProcess.state() == QProcess::NotRunning) return true;
  return FProcess.waitForFinished(MsOf(timeout));
}

void TVornask::Signal(int signal) {
  // Without a running process the pid is 0, and kill would then signal the tests' own process
  // group.
  if (FProcess.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(Pid()), signal);
}

}  // namespace e2e
