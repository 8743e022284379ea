// Under an X11 compositing manager the about box has real alpha, as on
// Wayland: a 32-bit window whose panel the compositor blends at 200 of 255
// and whose rounded corners let everything below through. The high-score
// window has it too, from a compositor started after the game.

#include "Harness.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;
using e2e::At;
using e2e::RunCommand;
using e2e::TVornask;
using e2e::WaitUntil;
using e2e::WindowGeometry;

constexpr QPoint AboutCaption(729, 16);
constexpr QPoint ScoreCaption(12, 16);
const QRect StatusArea(300, 0, 192, 33);

int Distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QRgb Blend(QRgb colour, QRgb below) {
  auto mix = [](int c, int b) { return (c * 200 + b * 55 + 127) / 255; };
  return qRgb(mix(qRed(colour), qRed(below)), mix(qGreen(colour), qGreen(below)), mix(qBlue(colour), qBlue(below)));
}

// The program's visible window whose name matches the pattern, once it shows; empty when none did.
QString FindWindow(const TVornask& game, const QString& name, std::chrono::milliseconds timeout = 10s) {
  QString id;
  WaitUntil([&] { return !(id = e2e::ShownWindow(game.Pid(), name)).isEmpty(); }, timeout, 100ms);
  return id;
}

struct TShown {
  QString Id;  // xdotool's
  QRect Place;  // on the screen; invalid when the window did not come up whole
};

// Clicks a caption of the status bar and waits for the window it opens,
// which must have an alpha channel, to come up in its size.
TShown OpenFromCaption(TVornask& game, QPoint caption, const QString& namePattern, QSize size) {
  game.ClickAt(caption);
  game.MouseMove({1, 1});
  TShown shown{FindWindow(game, namePattern), {}};
  if (shown.Id.isEmpty()) {
    ADD_FAILURE() << "no window matching " << namePattern.toStdString();
    return shown;
  }
  EXPECT_TRUE(RunCommand("xwininfo", {"-id", shown.Id}).Output.contains("Depth: 32")) << "no alpha channel";
  QRect place;
  if (WaitUntil([&] { return (place = WindowGeometry(shown.Id)).size() == size; }, 5s))
    shown.Place = place;
  else
    ADD_FAILURE() << "the window is " << place.width() << " x " << place.height();
  return shown;
}

// xcompmgr for the length of one test.
class TCompositor {
 public:
  TCompositor() {
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.start("xcompmgr", {});
    FProcess.waitForStarted(5000);
    QThread::msleep(500);  // until it owns the compositing selection
  }
  ~TCompositor() {
    FProcess.terminate();
    if (!FProcess.waitForFinished(3000)) FProcess.kill();
    FProcess.waitForFinished(3000);
  }
  bool Running() const { return FProcess.state() == QProcess::Running; }

 private:
  QProcess FProcess;
};

TEST(CompositorE2E, AboutBoxIsBlendedWithFullyTransparentCorners) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "needs the X server of scripts/services.sh";
  TCompositor compositor;
  ASSERT_TRUE(compositor.Running());
  TVornask game;
  ASSERT_TRUE(game.Launch()) << game.ErrorOutput().toStdString();
  game.MouseMove({1, 1});
  ASSERT_TRUE(WaitUntil([&] { return e2e::CountOf(game.Grab(StatusArea), 0x000000) < 192 * 33; }, 10s));
  const QImage below = e2e::Screenshot();

  const QRect place = OpenFromCaption(game, AboutCaption, "^FormAbout", QSize(403, 288)).Place;
  ASSERT_TRUE(place.isValid());

  const QPoint onPanel = place.topLeft() + QPoint(30, 144);
  QImage screen;
  ASSERT_TRUE(WaitUntil(
      [&] {
        screen = e2e::Screenshot();
        return Distance(At(screen, onPanel.x(), onPanel.y()), Blend(0xA6CAF0, At(below, onPanel.x(), onPanel.y()))) <= 2;
      },
      5s))
      << "the panel is not sky blue at 200 of 255";
  for (QPoint corner : {QPoint(0, 0), QPoint(402, 0), QPoint(0, 287), QPoint(402, 287)}) {
    const QPoint p = place.topLeft() + corner;
    EXPECT_EQ(At(screen, p.x(), p.y()), At(below, p.x(), p.y())) << corner.x() << "," << corner.y();
  }
  const QPoint onOutline = place.topLeft() + QPoint(2, 144);
  EXPECT_LE(Distance(At(screen, onOutline.x(), onOutline.y()), Blend(0x000080, At(below, onOutline.x(), onOutline.y()))), 2);

  game.MouseMove(onPanel);
  game.Click(1);
  game.Key("Escape");
  ASSERT_TRUE(game.WaitForExit(10s));
  EXPECT_EQ(game.ExitCode(), 0);
}

TEST(CompositorE2E, HiscoresWindowIsBlendedByACompositorStartedAfterTheGame) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "needs the X server of scripts/services.sh";
  TVornask game;
  ASSERT_TRUE(game.Launch()) << game.ErrorOutput().toStdString();
  game.MouseMove({1, 1});
  ASSERT_TRUE(WaitUntil([&] { return e2e::CountOf(game.Grab(StatusArea), 0x000000) < 192 * 33; }, 10s));
  TCompositor compositor;
  ASSERT_TRUE(compositor.Running());
  const QImage below = e2e::Screenshot();

  const TShown hiscores = OpenFromCaption(game, ScoreCaption, "^Hiscores$", QSize(434, 320));
  ASSERT_TRUE(hiscores.Place.isValid());
  const QPoint onBlack = hiscores.Place.topLeft() + QPoint(420, 305);  // below the table, right of the scores
  ASSERT_TRUE(WaitUntil(
      [&] {
        const QImage screen = e2e::Screenshot();
        return Distance(At(screen, onBlack.x(), onBlack.y()), Blend(0x000000, At(below, onBlack.x(), onBlack.y()))) <= 2;
      },
      5s))
      << "the window's black is not at 200 of 255";

  RunCommand("xdotool", {"key", "--window", hiscores.Id, "Escape"});
  RunCommand("xdotool", {"keyup", "Escape"});
  ASSERT_TRUE(WaitUntil([&] { return FindWindow(game, "^Hiscores$", 100ms).isEmpty(); }, 5s));
  game.Key("Escape");
  ASSERT_TRUE(game.WaitForExit(10s));
  EXPECT_EQ(game.ExitCode(), 0);
}

}  // namespace
