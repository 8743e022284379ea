#pragma once
// Another program's window on the desktop of the test, which takes the
// focus from the game as a notification or a switch of windows would
// (the test tool vornask_other_window). It goes away with this object,
// and the desktop gives the focus back to the window that had it.

#include <QProcess>
#include <QString>

#include <chrono>

namespace e2e {

class TOtherWindow {
 public:
  // On the desktop whose server the variable names (DISPLAY or WAYLAND_DISPLAY).
  explicit TOtherWindow(const char* displayVariable);
  ~TOtherWindow();
  TOtherWindow(const TOtherWindow&) = delete;
  TOtherWindow& operator=(const TOtherWindow&) = delete;

  // Waits until the window is shown and has become the active window.
  bool WaitUntilActive(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  QByteArray ErrorOutput() { return FProcess.readAllStandardError(); }

 private:
  QProcess FProcess;
  QByteArray FOutput;  // its standard output so far
};

}  // namespace e2e
