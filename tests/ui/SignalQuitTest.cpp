// The quit signals end every running event loop, so main() goes on to its
// orderly shutdown; a nested modal loop (the name prompt) ends as well.
#include "data/SignalQuit.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Runs the application's event loop until something ends it; a guard ends
// it with 1 after 5 s.
int RunEventLoop() {
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(5000);
  return QApplication::exec();
}

class SignalQuit : public ::testing::TestWithParam<int> {};

TEST_P(SignalQuit, EndsTheEventLoop) {
  TSignalQuit quit;
  const int signal = GetParam();
  QTimer::singleShot(0, [signal] { std::raise(signal); });
  EXPECT_EQ(RunEventLoop(), 0);
}

TEST_P(SignalQuit, EndsAModalLoopAndTheLoopAroundIt) {
  TSignalQuit quit;
  const int signal = GetParam();
  bool modalEnded = false;
  QTimer::singleShot(0, [&] {
    QDialog dialog;
    QTimer::singleShot(50, [signal] { std::raise(signal); });
    dialog.exec();
    modalEnded = true;
  });
  EXPECT_EQ(RunEventLoop(), 0);
  EXPECT_TRUE(modalEnded);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalQuit, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(SignalQuitGone, ThePreviousHandlerComesBack) {
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  { TSignalQuit quit; }
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
