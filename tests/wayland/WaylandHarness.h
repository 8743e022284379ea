#pragma once
// Runs the real program under the headless sway of
// scripts/wayland-services.sh: starts it with a private store, finds its
// windows in sway's tree, types keys with wtype, moves and presses a virtual
// pointer (the test tool vornask_wayland_pointer), and takes screenshots
// with grim.

#include "../e2e/Harness.h"
#include "../e2e/shared/Desktop.h"

#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace wl {

// One window of sway's tree.
struct TWindow {
  qint64 Pid = 0;
  QString Title;
  QString AppId;
  QRect Rect;  // in the layout's (logical) pixels
  bool Focused = false;
  bool Visible = false;
};

std::vector<TWindow> Windows();

// Runs swaymsg with the arguments; true when sway took the command.
bool SwayMsg(const QStringList& arguments);

// The whole output as grim takes it: in device pixels.
QImage Screenshot();

// After a failed test: saves the screen as /tmp/vornask-wayland-<test>.png.
void SaveScreenIfFailed();

// The virtual pointer: one tool process for the whole test program, so the
// seat keeps its pointer from one test to the next.
class TPointer {
 public:
  static TPointer& Instance();
  ~TPointer();
  bool Move(QPoint layout);
  bool Down(int button = 1);
  bool Up(int button = 1);
  bool Click(int button = 1);

 private:
  bool Command(const QString& line);
  QProcess FTool;
};

class TWaylandVornask {
 public:
  TWaylandVornask() = default;
  ~TWaylandVornask();  // kills the program if it still runs
  TWaylandVornask(const TWaylandVornask&) = delete;
  TWaylandVornask& operator=(const TWaylandVornask&) = delete;

  QString ConfigHome() const { return FConfig.path(); }
  QString IniPath() const { return FConfig.path() + "/Kelvadyne/Vornask.ini"; }
  void WriteStore(const QByteArray& ini);

  // Starts the program with extra environment variables and waits until
  // its main window is shown; false if it did not appear.
  bool Launch(const QMap<QString, QString>& environment = {});
  qint64 Pid() const { return FProcess.processId(); }

  // The program's window whose title starts with title, if it is shown.
  std::optional<TWindow> Find(const QString& title) const;
  std::optional<TWindow> WaitFor(const QString& title, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  bool WaitForNo(const QString& title, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  // The main window's place, read from sway.
  QRect Geometry();
  QPoint ToLayout(QPoint client) const { return FGeometry.topLeft() + client; }

  // Keys to the focused window by their names ("space", "Escape", "F1"),
  // pressed and released one after another; a key held for a while; text.
  void Key(const QString& keys);
  void Hold(const QString& key, std::chrono::milliseconds time);
  // Two key presses a set time apart, timed by the key sender itself.
  void KeysApart(const QString& first, std::chrono::milliseconds gap, const QString& second);
  void Type(const QString& text);

  // The pointer at a client point of the main window, and a click there.
  void MouseTo(QPoint client) { TPointer::Instance().Move(ToLayout(client)); }
  void ClickAt(QPoint client, int button = 1);

  // A client-area rectangle of the main window as it is on the screen now,
  // at the output's scale 1.
  QImage Grab(const QRect& client);

  bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  int ExitCode() const { return FProcess.exitCode(); }
  QProcess::ExitStatus ExitStatus() const { return FProcess.exitStatus(); }
  // Everything the program wrote to its standard error so far (kept in a
  // file, so that a chatty program never blocks on a full pipe).
  QByteArray ErrorOutput() const;

 private:
  QTemporaryDir FConfig;
  QTemporaryDir FCache;  // its XDG_CACHE_HOME
  QProcess FProcess;
  QRect FGeometry;
};

// The compositor as a desktop of the shared scenarios, through
// TWaylandVornask, wtype, the virtual pointer and grim.
class TWaylandDesktop final : public e2e::TDesktop {
 public:
  static std::unique_ptr<e2e::TDesktop> Make() { return std::make_unique<TWaylandDesktop>(); }
  ~TWaylandDesktop() override;  // gives the output back its scale of 1

  // The harness below, for the compositor's own cases.
  TWaylandVornask& Program() { return *FGame; }

  void WriteStore(const QByteArray& ini) override { FGame->WriteStore(ini); }
  bool Launch(const QMap<QString, QString>& environment = {}) override { return FGame->Launch(environment); }
  // Sets the output's scale: twice the device pixels, the same layout.
  bool LaunchAtScaleTwo() override;
  qint64 Pid() const override { return FGame->Pid(); }

  QRect Geometry() override { return FGame->Geometry(); }
  QRect DeviceGeometry() override;
  std::optional<QRect> FindWindow(const QString& title) override;

  void Key(const QString& keys) override { FGame->Key(keys); }
  void Hold(const QString& key, std::chrono::milliseconds time) override { FGame->Hold(key, time); }
  void KeysApart(const QString& first, std::chrono::milliseconds gap, const QString& second) override {
    FGame->KeysApart(first, gap, second);
  }

  void PointerTo(QPoint client) override { FGame->MouseTo(client); }
  // Left of and above the main window.
  void PointerAway() override { FGame->MouseTo({-200, -200}); }
  void PointerDown(int button = 1) override { TPointer::Instance().Down(button); }
  void PointerUp(int button = 1) override { TPointer::Instance().Up(button); }
  void Click(int button = 1) override { TPointer::Instance().Click(button); }

  QImage Screenshot() override { return wl::Screenshot(); }
  QImage Grab(const QRect& client) override { return FGame->Grab(client); }
  void SaveScreenIfFailed() override { wl::SaveScreenIfFailed(); }

  bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) override {
    return FGame->WaitForExit(timeout);
  }
  int ExitCode() const override { return FGame->ExitCode(); }
  QProcess::ExitStatus ExitStatus() const override { return FGame->ExitStatus(); }
  QByteArray ErrorOutput() override { return FGame->ErrorOutput(); }

 private:
  std::unique_ptr<TWaylandVornask> FGame = std::make_unique<TWaylandVornask>();
  int FScale = 1;
};

}  // namespace wl
