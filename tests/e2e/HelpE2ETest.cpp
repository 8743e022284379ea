// The help window and the about box in the real program: opened from the
// keyboard and the status bar in READY, read off the screen, closed with
// the mouse; not opened during a game.

#include "Harness.h"

#include <QThread>

#include <gtest/gtest.h>

#include <functional>


namespace {

using namespace std::chrono_literals;
using e2e::RunCommand;
using e2e::TVornask;
using e2e::At;
using e2e::WaitUntil;
using e2e::WindowGeometry;

// Client-area points of the status bar's captions.
constexpr QPoint AboutCaption(729, 16);
constexpr QPoint HelpCaption(744, 16);
const QRect StatusArea(300, 0, 192, 33);

// A visible window of the program whose title starts with title; empty when
// there is none.
QString FindWindow(qint64 pid, const QString& title) { return e2e::ShownWindow(pid, "^" + title); }

int CountRed(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += At(image, x, y) == 0xFF0000;
  return n;
}

class HelpAndAboutE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "needs the X server of scripts/services.sh";
    ASSERT_TRUE(Game.Launch()) << Game.ErrorOutput().toStdString();
    Game.MouseMove({1, 1});  // off the window: no hover, no steering
    ASSERT_TRUE(WaitUntil([&] { return !Status().isNull() && Status().pixel(0, 0) != Status().pixel(96, 16); }, 10s));
    Ready = Status();
  }

  void TearDown() override { e2e::SaveScreenIfFailed(); }

  QImage Status() { return Game.Grab(StatusArea); }

  // Waits for the window titled title to show, and returns it.
  QString WaitForWindow(const QString& title) {
    QString window;
    WaitUntil([&] { return !(window = FindWindow(Game.Pid(), title)).isEmpty(); }, 10s, 100ms);
    return window;
  }

  bool WaitForNoWindow(const QString& title) {
    return WaitUntil([&] { return FindWindow(Game.Pid(), title).isEmpty(); }, 10s, 100ms);
  }

  // The help window is up over the main window, its first line in sight;
  // "Enough..." closes it and the game is still in READY.
  void ExpectHelpShownThenClosed() {
    const QString help = WaitForWindow("Help");
    ASSERT_FALSE(help.isEmpty()) << "no help window";
    QRect place;
    // The window manager may place the window a moment after it shows.
    ASSERT_TRUE(WaitUntil([&] { return (place = WindowGeometry(help)).size() == QSize(601, 537); }, 5s));
    const QRect main = Game.Geometry();
    EXPECT_EQ(place.center().x() / 2, main.center().x() / 2) << "centred over the main window";
    EXPECT_EQ(place.center().y() / 2, main.center().y() / 2);

    // The red title "Vornask" at the top of the document.
    ASSERT_TRUE(WaitUntil([&] { return CountRed(e2e::Screenshot().copy(place.x() + 8, place.y() + 8, 585, 40)) > 50; },
                          5s))
        << "the help document's first line is not on screen";

    Game.MouseMove(place.topLeft() + QPoint(300, 525));  // the "Enough..." bar
    Game.Click();
    EXPECT_TRUE(WaitForNoWindow("Help")) << "\"Enough...\" did not close the help";
    EXPECT_TRUE(WaitUntil([&] { return Status() == Ready; }, 5s)) << "the game left READY";
    EXPECT_EQ(Game.ExitStatus(), QProcess::NormalExit);
  }

  TVornask Game;
  QImage Ready;
};

TEST_F(HelpAndAboutE2E, F1ShowsTheHelpAndEnoughClosesIt) {
  Game.Key("F1");
  ExpectHelpShownThenClosed();
  // Again: a new window, shown the same way.
  Game.Key("F1");
  ExpectHelpShownThenClosed();
}

TEST_F(HelpAndAboutE2E, QuestionMarkCaptionShowsTheHelp) {
  Game.ClickAt(HelpCaption);
  Game.MouseMove({1, 1});
  ExpectHelpShownThenClosed();
}

TEST_F(HelpAndAboutE2E, NeitherF1NorTheCaptionsOpenAWindowDuringAGame) {
  Game.Key("space");
  ASSERT_TRUE(WaitUntil([&] { return Status() != Ready; }, 5s));
  Game.Key("Escape");  // paused: the point stays where it is
  const QImage paused = Status();
  Game.Key("F1");
  Game.ClickAt(HelpCaption);
  Game.ClickAt(AboutCaption);
  Game.MouseMove({1, 1});
  EXPECT_FALSE(WaitUntil([&] { return !FindWindow(Game.Pid(), "Help").isEmpty(); }, 1500ms));
  EXPECT_TRUE(FindWindow(Game.Pid(), "FormAbout").isEmpty());
  Game.Key("Escape");  // ends the paused game
  EXPECT_TRUE(WaitUntil([&] { return Status() == Ready; }, 5s));
}

TEST_F(HelpAndAboutE2E, AboutCaptionShowsTheAboutBoxAndAClickOnThePanelClosesIt) {
  Game.ClickAt(AboutCaption);
  Game.MouseMove({1, 1});
  const QString about = WaitForWindow("FormAbout");
  ASSERT_FALSE(about.isEmpty()) << "no about box";
  QRect place;
  ASSERT_TRUE(WaitUntil([&] { return (place = WindowGeometry(about)).size() == QSize(403, 288); }, 5s));
  const QRect main = Game.Geometry();
  EXPECT_EQ(place.center().x() / 2, main.center().x() / 2) << "centred over the main window";
  EXPECT_EQ(place.center().y() / 2, main.center().y() / 2);

  // The panel shows, and the X server cuts the window to the panel's shape.
  const QPoint onPanel = place.topLeft() + QPoint(30, 144);
  EXPECT_TRUE(WaitUntil([&] { return At(e2e::Screenshot(), onPanel.x(), onPanel.y()) == 0xA6CAF0; }, 5s));
  const QByteArray shape = RunCommand("xwininfo", {"-shape", "-id", about}).Output;
  EXPECT_TRUE(shape.contains("Window shape extents:")) << shape.toStdString();

  Game.MouseMove(onPanel);
  Game.Click(3);  // any button on the panel
  EXPECT_TRUE(WaitForNoWindow("FormAbout"));
  EXPECT_TRUE(WaitUntil([&] { return Status() == Ready; }, 5s));
}

// xdotool's decimal window id as the window manager lists it, in hex.
QByteArray Hex(const QString& window) { return "0x" + QByteArray::number(window.toULongLong(), 16); }

// A click on the uncovered part of the main window leaves the help window
// and the about box above it with the focus: the window manager keeps a
// dialog over the window it belongs to.
TEST_F(HelpAndAboutE2E, AClickOnTheMainWindowLeavesTheOpenWindowOnTop) {
  struct TOpened {
    const char* Title;
    std::function<void()> Open;
  };
  for (const TOpened& opened : {TOpened{"Help", [&] { Game.Key("F1"); }},
                                TOpened{"FormAbout", [&] { Game.ClickAt(AboutCaption); }}}) {
    SCOPED_TRACE(opened.Title);
    opened.Open();
    Game.MouseMove({1, 1});
    const QString window = WaitForWindow(opened.Title);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return RunCommand("xdotool", {"getactivewindow"}).Output.trimmed() == window; }, 5s));
    Game.ClickAt({20, 300});  // on the field, clear of both windows
    Game.MouseMove({1, 1});
    QThread::msleep(500);
    EXPECT_EQ(RunCommand("xdotool", {"getactivewindow"}).Output.trimmed(), window.toLatin1());
    // Bottom to top: the main window below the open one.
    const QByteArray stacking = RunCommand("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}).Output;
    const qsizetype main = stacking.indexOf(Hex(Game.Window()) + ","), open = stacking.indexOf(Hex(window));
    EXPECT_GE(main, 0) << stacking.toStdString();
    EXPECT_GT(open, main) << stacking.toStdString();
    EXPECT_FALSE(FindWindow(Game.Pid(), opened.Title).isEmpty()) << "the click closed it";
    // Closed by its own control.
    const QRect place = WindowGeometry(window);
    Game.MouseMove(place.topLeft() + (opened.Title == QStringLiteral("Help") ? QPoint(300, 525) : QPoint(30, 144)));
    Game.Click();
    Game.MouseMove({1, 1});
    ASSERT_TRUE(WaitForNoWindow(opened.Title));
  }
}

}  // namespace
