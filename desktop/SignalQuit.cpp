#include "desktop/SignalQuit.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int QuitSignals[] = {SIGTERM, SIGHUP, SIGINT};

int SignalPipe[2] = {-1, -1};
struct sigaction PreviousActions[std::size(QuitSignals)];

extern "C" void QuitSignalHandler(int) {
  const int saved = errno;
  const char byte = 1;
  if (::write(SignalPipe[1], &byte, 1) < 0) {
    // The pipe is full: a quit is already on its way.
  }
  errno = saved;
}

}  // namespace

TSignalQuit::TSignalQuit(QObject* parent) : QObject(parent) {
  if (::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  FNotifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
  connect(FNotifier, &QSocketNotifier::activated, this, &TSignalQuit::SignalArrived);

  struct sigaction action {};
  action.sa_handler = QuitSignalHandler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(QuitSignals); ++i) {
    sigaction(QuitSignals[i], nullptr, &PreviousActions[i]);
    // Started under nohup (or by anything else that wants the program to
    // outlive its terminal), a hang-up was ignored on purpose: keep it so.
    if (QuitSignals[i] == SIGHUP && PreviousActions[i].sa_handler == SIG_IGN) continue;
    sigaction(QuitSignals[i], &action, nullptr);
  }
}

TSignalQuit::~TSignalQuit() {
  if (!FNotifier) return;
  for (std::size_t i = 0; i < std::size(QuitSignals); ++i)
    sigaction(QuitSignals[i], &PreviousActions[i], nullptr);
  delete FNotifier;
  ::close(SignalPipe[0]);
  ::close(SignalPipe[1]);
  SignalPipe[0] = SignalPipe[1] = -1;
}

// exit() rather than quit(): the session is ending, so no window is asked
// whether it agrees; every running event loop ends, modal ones included.
void TSignalQuit::SignalArrived() {
  char bytes[64];
  while (::read(SignalPipe[0], bytes, sizeof bytes) > 0) {
  }
  QCoreApplication::exit(0);
}
