// The quit signals end every running event loop, so main() goes on to its
// orderly shutdown; a nested modal loop (the name prompt) ends as well.
#include "desktop/SignalQuit.h"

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

// Started under nohup: the hang-up was ignored before the program began, and
// stays ignored; the other quit signals are still caught.
TEST(SignalQuitUnderNohup, AnIgnoredHangUpStaysIgnored) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  sigaction(SIGHUP, &ignore, &before);
  {
    TSignalQuit quit;
    struct sigaction hup {};
    sigaction(SIGHUP, nullptr, &hup);
    EXPECT_EQ(hup.sa_handler, SIG_IGN);
    struct sigaction term {};
    sigaction(SIGTERM, nullptr, &term);
    EXPECT_NE(term.sa_handler, SIG_IGN);
    EXPECT_NE(term.sa_handler, SIG_DFL);
    QTimer::singleShot(0, [] { std::raise(SIGHUP); });
    // Runs only if the loop outlived the hang-up.
    bool outlived = false;
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, [&] {
      outlived = true;
      std::raise(SIGTERM);
    });
    later.start(100);
    EXPECT_EQ(RunEventLoop(), 0);
    EXPECT_TRUE(outlived) << "the hang-up ended the loop";
  }
  struct sigaction after {};
  sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
