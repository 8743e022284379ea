#pragma once
// An X server of a test's own with openbox on it, on a display number the
// server picks itself (so two runs never share one); DISPLAY names it while
// the object lives, so the harness and the program use it. A start that does
// not come up (a busy machine) is tried once more from scratch.

#include <QByteArray>
#include <QProcess>
#include <QSize>
#include <QString>

namespace e2e {

class TPrivateScreen {
 public:
  explicit TPrivateScreen(const QSize& size = {1280, 1024});
  ~TPrivateScreen();
  TPrivateScreen(const TPrivateScreen&) = delete;
  TPrivateScreen& operator=(const TPrivateScreen&) = delete;

  bool Ready() const { return FReady; }
  // What the server and the window manager said, for a failure's message.
  QString Output();
  // Ends the server at once, as a crash would, under whatever runs on it.
  void Kill();

 private:
  bool Start(const QSize& size);
  void Stop();

  QByteArray FOldDisplay;
  QProcess FServer, FManager;
  bool FReady = false;
};

}  // namespace e2e
