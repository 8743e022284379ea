#pragma once
// Runs the real program under the test X server: starts it with a private
// store, finds its window, sends it keys and mouse input through xdotool,
// takes screenshots with ImageMagick's import, and waits for it to end.

#include <QImage>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>

namespace e2e {

struct TCommandResult {
  bool Finished = false;  // ran to its end within the time allowed
  int ExitCode = -1;
  QByteArray Output;      // standard output
};

// Runs a helper program (xdotool, import, xprop) to its end.
TCommandResult RunCommand(const QString& program, const QStringList& arguments,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Polls the condition until it holds or the time is up; true when it held.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = std::chrono::milliseconds(50));

// Polls grab until it shows a picture other than each of shown; true when it
// did in time, with that picture in *now (when given).
bool WaitForAnotherPicture(const std::function<QImage()>& grab, std::initializer_list<QImage> shown,
                           QImage* now, std::chrono::milliseconds timeout);

// Waits until a window manager runs on the display (the services start it
// just before the tests).
bool WaitForWindowManager();

// A PNG picture that a helper program writes to its standard output, in
// RGB32; null when the program failed.
QImage PictureFrom(const QString& program, const QStringList& arguments);

// Grabs the whole screen.
QImage Screenshot();

// After a failed test: saves the screen as /tmp/vornask-<suite>-<test>.png.
void SaveScreenIfFailed(const QString& suite, const std::function<QImage()>& screenshot);
void SaveScreenIfFailed();

// Where the pointer is on the screen.
QPoint MouseLocation();

// Screen geometry of an X window (xdotool's id).
QRect WindowGeometry(const QString& window);

// A visible window of the process whose name matches the pattern (xdotool's
// id); empty when there is none.
QString ShownWindow(qint64 pid, const QString& namePattern);

// The environment for a Qt program the tests start. libxkbcommon-x11 hands
// strndup a keymap name that is not NUL-terminated within its length;
// AddressSanitizer's strict string checks would stop the sanitizer build's
// program on it before its window opens, so they are off for it.
QProcessEnvironment ProgramEnvironment();

// A shown top-level window by its whole title, waited for; empty when none
// came within the timeout.
QString FindWindow(const QString& title, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Keys sent to a window (xdotool's names), each released after.
void KeyTo(const QString& window, const QStringList& keys);

// The game's colours as the screen shows them (RGB, no alpha).
constexpr QRgb Black = 0x000000;
constexpr QRgb Lime = 0x00FF00;
constexpr QRgb White = 0xFFFFFF;

// A pixel without its alpha, and how many pixels of an image have a colour.
QRgb At(const QImage& image, int x, int y);
int CountOf(const QImage& image, QRgb colour);
// A shape smoothed per device pixel at scale 2 leaves 2 x 2 blocks that are
// not of one colour; one smoothed per layout pixel leaves none.
int MixedTwoByTwoBlocks(const QImage& image);
// The pixels of a one-pixel-wide column across a trail: those of the line
// colour, and those neither of it nor black (blended).
struct TColumnCount {
  int Line = 0;
  int Other = 0;
};
TColumnCount CountColumn(const QImage& column, QRgb line);
bool AllOf(const QImage& image, QRgb colour);

class TVornask {
 public:
  TVornask();
  ~TVornask();  // kills the program if it still runs
  TVornask(const TVornask&) = delete;
  TVornask& operator=(const TVornask&) = delete;

  // The program's private store directory (its XDG_CONFIG_HOME) and the
  // store file in it, to be written before Launch.
  QString ConfigHome() const { return FConfig.path(); }
  void WriteStore(const QByteArray& ini);

  // Starts the program with extra environment variables and waits until its
  // window is shown; false if it did not appear.
  bool Launch(const QMap<QString, QString>& environment = {});

  qint64 Pid() const { return FProcess.processId(); }
  // The program's process, for a test that readies the child itself
  // (QProcess::setChildProcessModifier) before Launch.
  QProcess& Process() { return FProcess; }
  // Launch starts the program through this command ("nohup"), as a
  // player's shell would.
  void StartThrough(const QStringList& launcher) { FLauncher = launcher; }
  const QString& Window() const { return FWindow; }

  // The window's place on the screen, read from the X server.
  QRect Geometry();
  bool Mapped();  // false while minimised
  // Client coordinates to screen coordinates, by the last Geometry read.
  QPoint ToScreen(QPoint client) const { return FGeometry.topLeft() + client; }

  // Keys sent to the window, in xdotool's names ("space", "Escape", "Right").
  void Key(const QString& keys);
  // Held keys go through the X server's keyboard, so they repeat like real
  // ones; the window is activated first.
  void KeyDown(const QString& key);
  void KeyUp(const QString& key);
  void Activate();
  // Keys through the X server's keyboard to the active window, so the window
  // manager's own bindings see them too ("alt+F4").
  void PressOnKeyboard(const QString& keys);

  void MouseMove(QPoint screen);
  void MouseDown(int button = 1);
  void MouseUp(int button = 1);
  void Click(int button = 1);
  void ClickAt(QPoint client, int button = 1);  // moves there first

  // A client-area rectangle of the screen as it is now.
  QImage Grab(const QRect& client);

  // Waits for the program to end; true when it did within the time allowed.
  bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  int ExitCode() const { return FProcess.exitCode(); }
  QProcess::ExitStatus ExitStatus() const { return FProcess.exitStatus(); }
  QByteArray ErrorOutput() { return FProcess.readAllStandardError(); }
  void Signal(int signal);

 private:
  void Xdotool(const QStringList& arguments);

  QTemporaryDir FConfig;
  QTemporaryDir FCache;  // its XDG_CACHE_HOME
  QStringList FLauncher;
  QProcess FProcess;
  QString FWindow;
  QRect FGeometry;
};

}  // namespace e2e
