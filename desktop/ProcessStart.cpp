#include "desktop/ProcessStart.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler PreviousHandler = nullptr;

// A fatal message while the application object is still being made is the
// platform plugin failing to reach a display (or a platform the user named).
void StartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && QCoreApplication::startingUp()) {
    std::fputs("Vornask needs a graphical desktop session (X11 or Wayland), and none could be reached.\n",
               stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (PreviousHandler) PreviousHandler(type, context, message);
}

}  // namespace

void PrepareProcess() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  PreviousHandler = qInstallMessageHandler(StartUpMessage);
}
