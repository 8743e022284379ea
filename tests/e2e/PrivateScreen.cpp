/*
 * Runs Xvfb and openbox as child processes and switches this process's DISPLAY to them. The server
 * starts first, since the manager needs its display number; stopping goes the other way round and
 * puts DISPLAY back.
 */
#include "PrivateScreen.h"

#include "Harness.h"

#include <csignal>

using namespace std::chrono_literals;

namespace e2e {

TPrivateScreen::TPrivateScreen(const QSize& size) : FOldDisplay(qgetenv("DISPLAY")) {
  for (int attempt = 0; attempt < 2 && !FReady; ++attempt) {
    // QProcess refuses to start while its process still runs, so leftovers of the failed attempt
    // go first.
    if (attempt > 0) Stop();
    FReady = Start(size);
  }
}

TPrivateScreen::~TPrivateScreen() { Stop(); }

QString TPrivateScreen::Output() { return FServer.readAllStandardError() + FManager.readAll(); }

void TPrivateScreen::Kill() {
  // Without a process the id is 0, and kill would then signal the test's own process group.
  if (FServer.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(FServer.processId()), SIGKILL);
}

bool TPrivateScreen::Start(const QSize& size) {
  // The server writes the number it took once it takes clients.
  FServer.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                         QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height())});
  QByteArray number;
  WaitUntil(
      [&] {
        FServer.waitForReadyRead(100);
        number += FServer.readAllStandardOutput();
        // The number may arrive in pieces; only the newline shows it is whole.
        return number.contains('\n') || FServer.state() == QProcess::NotRunning;
      },
      10s, 10ms);
  if (!number.contains('\n')) return false;
  // "99\n" becomes ":99"; set before openbox starts, which inherits it.
  qputenv("DISPLAY", ":" + number.trimmed());
  FManager.setProcessChannelMode(QProcess::MergedChannels);
  FManager.start("openbox", {"--sm-disable"});
  return WaitForWindowManager();
}

void TPrivateScreen::Stop() {
  for (QProcess* p : {&FManager, &FServer})
    if (p->state() != QProcess::NotRunning) {
      p->terminate();
      if (!p->waitForFinished(5000)) p->kill();
      p->waitForFinished(2000);
    }
  qputenv("DISPLAY", FOldDisplay);
}

}  // namespace e2e
