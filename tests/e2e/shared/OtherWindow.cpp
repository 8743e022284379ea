/*
 * Starts the helper program on the chosen platform, gathers its standard output until the word
 * that reports its window active, and kills it with the object.
 */
#include "OtherWindow.h"

#include "../Harness.h"

#include <cstring>

namespace e2e {

TOtherWindow::TOtherWindow(const char* displayVariable) {
  QProcessEnvironment env = ProgramEnvironment();
  env.insert("QT_QPA_PLATFORM", std::strcmp(displayVariable, "WAYLAND_DISPLAY") == 0 ? "wayland" : "xcb");
  FProcess.setProcessEnvironment(env);
  FProcess.start(QStringLiteral(VORNASK_OTHER_WINDOW), {});
}

TOtherWindow::~TOtherWindow() {
  if (FProcess.state() == QProcess::NotRunning) return;
  FProcess.kill();
  FProcess.waitForFinished(5000);
}

bool TOtherWindow::WaitUntilActive(std::chrono::milliseconds timeout) {
  if (!FProcess.waitForStarted(5000)) return false;
  return WaitUntil(
      [&] {
        FProcess.waitForReadyRead(50);
        // Output is kept between reads because the word may arrive split, as "act" and then "ive".
        FOutput += FProcess.readAllStandardOutput();
        return FOutput.contains("active");
      },
      timeout);
}

}  // namespace e2e
