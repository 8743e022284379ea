// A keyboard that stays on the headless compositor's seat while the tests
// run, as a real desktop's does. The seat has none of its own, and each
// wtype brings a virtual keyboard only for as long as it types: when it
// ends, the seat is left without a keyboard and every client loses the
// keyboard focus, which a program takes for its window losing the focus.
// With this one on the seat, only another window taking the focus does that.
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TSeatKeyboard : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return;
    // A virtual keyboard that presses nothing for an hour, or until the tests end.
    FKeyboard = std::make_unique<QProcess>();
    FKeyboard->start("wtype", {"-s", "3600000"});
    if (FKeyboard->waitForStarted(5000)) QThread::msleep(400);  // until the seat has it
  }

  // While the application object still exists.
  void TearDown() override {
    if (!FKeyboard) return;
    FKeyboard->kill();
    FKeyboard->waitForFinished(5000);
    FKeyboard.reset();
  }

 private:
  std::unique_ptr<QProcess> FKeyboard;
};

// gtest owns it from here.
[[maybe_unused]] ::testing::Environment* const SeatKeyboard = ::testing::AddGlobalTestEnvironment(new TSeatKeyboard);

}  // namespace
