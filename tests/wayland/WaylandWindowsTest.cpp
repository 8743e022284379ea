// The program's modal windows under sway: a click on the uncovered part of
// the main window, which sway answers by raising and focusing that window,
// leaves each modal window on top with the focus, so that the game never
// sits under a window it cannot be seen to wait for. And at an output scale
// of 2 the about box's rounded panel is drawn in device pixels.

#include "WaylandHarness.h"

#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using namespace std::chrono_literals;
using e2e::WaitUntil;
using wl::TWaylandVornask;
using wl::TWindow;

const QRect StatusArea(300, 0, 192, 33);
const QRect FieldArea(0, 34, 792, 539);
constexpr QPoint ScoreCaption(12, 16);
constexpr QPoint StatusCaption(396, 16);
constexpr QPoint AboutCaption(729, 16);
constexpr QPoint LeftOfEveryModalWindow(20, 300);  // on the field, clear of the largest window, the help
constexpr QPoint OffTheWindow(-200, -200);

// Where the modal window stands among the program's windows: sway lists its
// floating windows bottom to top.
struct TStacking {
  bool ModalOnTop = false;
  bool ModalFocused = false;
};

TStacking StackingOf(qint64 pid, const QString& modal) {
  TStacking stacking;
  int mainAt = -1, modalAt = -1, i = 0;
  for (const TWindow& w : wl::Windows()) {
    if (w.Pid == pid && w.Title == "Vornask") mainAt = i;
    if (w.Pid == pid && w.Title == modal) {
      modalAt = i;
      stacking.ModalFocused = w.Focused;
    }
    ++i;
  }
  stacking.ModalOnTop = mainAt >= 0 && modalAt > mainAt;
  return stacking;
}

struct TModalCase {
  const char* Title;
  const char* Store;
  std::function<void(TWaylandVornask&)> Open;
};

void PrintTo(const TModalCase& c, std::ostream* os) { *os << c.Title; }

class WaylandModalWindowsE2E : public ::testing::TestWithParam<TModalCase> {
 protected:
  void TearDown() override { wl::SaveScreenIfFailed(); }
  TWaylandVornask Game;
};

TEST_P(WaylandModalWindowsE2E, StaysOverTheMainWindowWhenTheMainWindowIsClicked) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      << "needs the compositor of scripts/wayland-services.sh";
  const TModalCase& c = GetParam();
  Game.WriteStore(c.Store);
  ASSERT_TRUE(Game.Launch()) << Game.ErrorOutput().toStdString();
  Game.MouseTo(OffTheWindow);
  Game.Geometry();
  // The status caption is drawn and the title is up: the game takes input.
  ASSERT_TRUE(WaitUntil([&] { return !e2e::AllOf(Game.Grab(StatusArea), e2e::Black); }, 10s));
  ASSERT_TRUE(WaitUntil([&] { return e2e::At(Game.Grab(FieldArea), 100, 250) == e2e::White; }, 5s));
  c.Open(Game);
  Game.MouseTo(OffTheWindow);
  ASSERT_TRUE(Game.WaitFor(c.Title)) << "no window " << c.Title;
  ASSERT_TRUE(WaitUntil([&] { return StackingOf(Game.Pid(), c.Title).ModalFocused; }, 5s));

  Game.ClickAt(LeftOfEveryModalWindow);
  QThread::msleep(500);  // sway has raised the main window by now, if it is to stay there
  TStacking stacking;
  EXPECT_TRUE(WaitUntil(
      [&] {
        stacking = StackingOf(Game.Pid(), c.Title);
        return stacking.ModalOnTop && stacking.ModalFocused;
      },
      5s))
      << "on top " << stacking.ModalOnTop << ", focused " << stacking.ModalFocused;
  // Still the one modal window, open: the click neither closed it nor made another.
  int shown = 0;
  for (const TWindow& w : wl::Windows()) shown += w.Pid == Game.Pid() && w.Title == c.Title;
  EXPECT_EQ(shown, 1);
}

const char* const Custom = "[GUI]\nSound=0\n[Level]\nLevel=0\n";

INSTANTIATE_TEST_SUITE_P(
    EveryModalWindow, WaylandModalWindowsE2E,
    ::testing::Values(TModalCase{"Help", Custom, [](TWaylandVornask& g) { g.Key("F1"); }},
                      TModalCase{"FormAbout", Custom, [](TWaylandVornask& g) { g.ClickAt(AboutCaption); }},
                      TModalCase{"Settings", Custom, [](TWaylandVornask& g) { g.ClickAt(StatusCaption); }},
                      TModalCase{"Hiscores", Custom, [](TWaylandVornask& g) { g.ClickAt(ScoreCaption); }},
                      // A game on Easy that scores: the name prompt.
                      TModalCase{"Congratulations", "[GUI]\nSound=0\n[Level]\nLevel=1\n",
                                 [](TWaylandVornask& g) {
                                   g.Key("space");
                                   QThread::msleep(500);
                                   g.Key("Right Down Right Down");
                                   QThread::msleep(2500);
                                   g.Key("space");
                                 }}),
    [](const ::testing::TestParamInfo<TModalCase>& info) { return std::string(info.param.Title); });

// Along the panel's curves, 2 x 2 blocks of the output's pixels are not all
// alike, as they are where a panel drawn at scale 1 is grown.
TEST(WaylandScaledAboutBoxE2E, CurvesAreDrawnInDevicePixels) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
  // Twice the pixels at scale 2: the layout stays 1280 x 1024.
  ASSERT_TRUE(wl::SwayMsg({"output HEADLESS-1 mode 2560x2048 scale 2"}));
  struct TRestore {
    ~TRestore() {
      wl::SaveScreenIfFailed();
      wl::SwayMsg({"output HEADLESS-1 mode 1280x1024 scale 1"});
    }
  } restore;
  TWaylandVornask game;
  game.WriteStore(Custom);
  ASSERT_TRUE(game.Launch()) << game.ErrorOutput().toStdString();
  game.MouseTo(OffTheWindow);
  game.Geometry();
  ASSERT_TRUE(WaitUntil([&] { return wl::Screenshot().size() == QSize(2560, 2048); }, 5s));
  QThread::msleep(500);  // the title is up and the game takes clicks
  game.ClickAt(AboutCaption);
  game.MouseTo(OffTheWindow);
  const std::optional<TWindow> about = game.WaitFor("FormAbout");
  ASSERT_TRUE(about);
  ASSERT_EQ(about->Rect.size(), QSize(403, 288));  // in the layout's pixels
  const QPoint origin = 2 * about->Rect.topLeft();
  QImage screen;
  // The panel is up: navy, blended, on its left side.
  ASSERT_TRUE(WaitUntil(
      [&] {
        screen = wl::Screenshot();
        const QRgb side = e2e::At(screen, origin.x() + 4, origin.y() + 288);
        return qBlue(side) > 90 && qRed(side) < 40;
      },
      5s));
  for (QPoint at : {QPoint(0, 0), QPoint(726, 0), QPoint(0, 496), QPoint(726, 496)})
    EXPECT_GT(e2e::MixedTwoByTwoBlocks(screen.copy(QRect(origin + at, QSize(80, 80)))), 10) << at.x() << "," << at.y();
}

}  // namespace
