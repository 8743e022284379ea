// The real program on Wayland, under a headless sway: the scenarios of
// every desktop (../e2e/shared/GameScenarios.cpp), and what only the
// compositor does: the program runs natively with its app id, pauses when
// its window is put away, moves by the compositor's own move, shows its
// help, about box and tables over the main window with real translucency,
// enters a score after the name prompt, saves its store when it quits, and
// shows the same first picture at every start at an output scale of 2.

#include "WaylandHarness.h"
#include "../e2e/shared/GameOnDesktop.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace e2e {

const TPlatform Wayland{"Wayland", "WAYLAND_DISPLAY", &wl::TWaylandDesktop::Make};
INSTANTIATE_TEST_SUITE_P(Shared, GameScenario, ::testing::Values(Wayland), PlatformName);
INSTANTIATE_TEST_SUITE_P(Shared, ScaledScenario, ::testing::Values(Wayland), PlatformName);

}  // namespace e2e

namespace {

using namespace std::chrono_literals;
using e2e::At;
using e2e::CountOf;
using e2e::WaitUntil;
using wl::TWaylandVornask;
using wl::TWindow;

using e2e::Black;
using e2e::White;

constexpr QPoint ScoreCaption(12, 16);
constexpr QPoint AboutCaption(729, 16);
constexpr QPoint MinimizeCaption(758, 16);
constexpr QPoint OffTheWindow(-200, -200);  // client coordinates left of and above the window

// How far a colour is from another, channel by channel.
int Distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// What a compositor shows of colour drawn at alpha 200 of 255 over below.
QRgb Blend(QRgb colour, QRgb below) {
  auto mix = [](int c, int b) { return (c * 200 + b * 55 + 127) / 255; };
  return qRgb(mix(qRed(colour), qRed(below)), mix(qGreen(colour), qGreen(below)), mix(qBlue(colour), qBlue(below)));
}

bool MapsContain(qint64 pid, const QByteArray& library) {
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

class WaylandE2E : public e2e::TGameOnDesktop {
 protected:
  e2e::TDesktop& Desktop() override { return FDesktop; }
  const char* DisplayVariable() const override { return "WAYLAND_DISPLAY"; }
  // The shared scenarios' store, without sound.
  QByteArray Store() const override {
    return "[GUI]\nLineColor=65280\nCycleColors=0\nSound=0\n"
           "[Level]\nLevel=0\nCustomVelocity=18\nCustomAcceleration=6\n";
  }

  wl::TWaylandDesktop FDesktop;
  TWaylandVornask& Game = FDesktop.Program();
};

// On Qt's wayland platform (sway knows the window by its app id; X11
// windows would have none), borderless and fixed in size, and without the
// EGL stack that Qt's default buffers would load.
TEST_F(WaylandE2E, RunsNativelyWithTheDesktopFilesAppId) {
  const std::optional<TWindow> main = Game.Find("Vornask");
  ASSERT_TRUE(main);
  EXPECT_EQ(main->AppId, "example.kelvadyne.Vornask");
  EXPECT_EQ(main->Title, "Vornask");
  EXPECT_EQ(main->Rect.size(), QSize(792, 573));
  EXPECT_FALSE(MapsContain(Game.Pid(), "libEGL_mesa")) << "shared-memory buffers need no EGL";
  Game.Key("Escape");
  ExpectExitsCleanly();
}

// The player's own choice of Qt's client buffers wins over the game's.
TEST(WaylandBuffersE2E, APlayersOwnBufferChoiceWins) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
  TWaylandVornask game;
  game.WriteStore("[GUI]\nSound=0\n");
  // Mesa's drivers, loaded for these buffers, keep an allocation the leak
  // checker can no longer name once they are unloaded; that is not the game's.
  QMap<QString, QString> environment{{"QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "wayland-egl"}};
  if (const QString asan = qEnvironmentVariable("ASAN_OPTIONS"); !asan.isEmpty())
    environment.insert("ASAN_OPTIONS", asan + ":strict_string_checks=0:detect_leaks=0");
  ASSERT_TRUE(game.Launch(environment))
      << game.ErrorOutput().toStdString();
  EXPECT_TRUE(MapsContain(game.Pid(), "libEGL_mesa")) << "Qt's EGL buffers load Mesa's EGL";
  game.Key("Escape");
  ASSERT_TRUE(game.WaitForExit(10s));
  EXPECT_EQ(game.ExitCode(), 0) << game.ErrorOutput().right(4000).toStdString();
}

// The compositor never reports a minimised state to its clients; "_" still
// pauses the game.
TEST_F(WaylandE2E, MinimiseCaptionPausesAGame) {
  const QImage playing = StartMovingRight();
  Game.ClickAt(MinimizeCaption);
  Game.MouseTo(OffTheWindow);
  // sway keeps the window on screen (it has nowhere to minimise it to).
  QImage paused;
  ASSERT_TRUE(StatusLeaves({playing}, &paused));
  EXPECT_NE(paused, Ready);
  const QImage frozen = Field();
  QThread::msleep(300);
  EXPECT_EQ(Field(), frozen);
  Game.Key("Escape");
  ASSERT_TRUE(StatusBecomes(Ready));
  Game.Key("Escape");
  ExpectExitsCleanly();
}

// sway's own way to put a window away, its scratchpad, says nothing to the
// client either; the window just stops being drawn, and the game pauses.
TEST_F(WaylandE2E, PuttingTheWindowAwayPausesAGame) {
  const QImage playing = StartMovingRight();
  ASSERT_TRUE(wl::SwayMsg({QStringLiteral("[pid=%1] move scratchpad").arg(Game.Pid())}));
  ASSERT_TRUE(WaitUntil([&] { return !Game.Find("Vornask"); }, 5s));
  QThread::msleep(500);
  ASSERT_TRUE(wl::SwayMsg({QStringLiteral("[pid=%1] scratchpad show").arg(Game.Pid())}));
  ASSERT_TRUE(Game.WaitFor("Vornask"));
  Game.Geometry();
  QImage paused;
  ASSERT_TRUE(StatusLeaves({playing}, &paused));
  EXPECT_NE(paused, Ready);
  Game.Key("Escape");
  ASSERT_TRUE(StatusBecomes(Ready));
  Game.Key("Escape");
  ExpectExitsCleanly();
}

// A Wayland client cannot place its window: the drag is the compositor's
// system move.
TEST_F(WaylandE2E, DraggingTheStatusBarMovesTheWindow) {
  const QRect before = Game.Geometry();
  wl::TPointer& pointer = wl::TPointer::Instance();
  Game.MouseTo({200, 16});
  pointer.Down(1);
  for (int i = 1; i <= 5; ++i) {
    pointer.Move(before.topLeft() + QPoint(200 + 10 * i, 16 + 8 * i));
    // The game hands the drag to the compositor at the first movement.
    QThread::msleep(i == 1 ? 500 : 30);
  }
  pointer.Up(1);
  // From there the window follows the pointer: the four steps after the
  // first.
  ASSERT_TRUE(WaitUntil([&] { return Game.Geometry().topLeft() == before.topLeft() + QPoint(40, 32); }, 5s))
      << Game.Geometry().x() << "," << Game.Geometry().y();
  EXPECT_EQ(Game.Geometry().size(), QSize(792, 573));
  Game.Key("Escape");
  ExpectExitsCleanly();
}

// The high-score window, the help window and the about box: each a child
// of the main window (its transient parent in the protocol, read from the
// client's own log of its requests), so the compositor shows it over the
// main window, and each blended at 200 of 255 over what lies below.
class WaylandWindowsE2E : public WaylandE2E {
 protected:
  QMap<QString, QString> Environment() const override { return {{"WAYLAND_DEBUG", "client"}}; }

  // The screen before a window opened, and the window's rectangle on it.
  struct TShown {
    QImage Below;
    QRect Place;
  };

  TShown Open(const std::function<void()>& open, const QString& title, QSize size) {
    TShown shown{wl::Screenshot(), {}};
    open();
    Game.MouseTo(OffTheWindow);
    const std::optional<TWindow> window = Game.WaitFor(title);
    EXPECT_TRUE(window) << "no window " << title.toStdString();
    if (!window) return shown;
    shown.Place = window->Rect;
    EXPECT_EQ(shown.Place.size(), size);
    const QRect main = Game.Geometry();
    EXPECT_LE(std::abs(shown.Place.center().x() - main.center().x()), 1) << "over the main window";
    EXPECT_LE(std::abs(shown.Place.center().y() - main.center().y()), 1);
    return shown;
  }

  // How many times the program made a window the child of its first (the
  // main) window.
  int ChildrenOfTheMainWindow() {
    const QByteArray log = Game.ErrorOutput();
    const QRegularExpression created(R"(get_toplevel\(new id xdg_toplevel@(\d+)\))");
    const QRegularExpressionMatch main = created.match(QString::fromLatin1(log));
    if (!main.hasMatch()) return 0;
    return static_cast<int>(log.count("set_parent(xdg_toplevel@" + main.captured(1).toLatin1() + ")"));
  }
};

TEST_F(WaylandWindowsE2E, HelpOpensOverTheMainWindowTranslucentAndEnoughClosesIt) {
  const TShown help = Open([&] { Game.Key("F1"); }, "Help", QSize(601, 537));
  ASSERT_TRUE(help.Place.isValid());
  EXPECT_GE(ChildrenOfTheMainWindow(), 1);
  // The top of the window lies over the black status bar: the page's white
  // shows as 200 of 255, nowhere as full white.
  const QRect strip(help.Place.x(), help.Place.y(), 601, 12);
  ASSERT_LT(strip.bottom(), Game.Geometry().y() + 33);
  QImage screen;
  ASSERT_TRUE(WaitUntil(
      [&] {
        screen = wl::Screenshot().copy(strip);
        return CountOf(screen, 0xC8C8C8) > 500;
      },
      5s))
      << "the page is not drawn at 200 of 255 over black";
  EXPECT_EQ(CountOf(screen, White), 0);

  wl::TPointer::Instance().Move(help.Place.topLeft() + QPoint(300, 525));  // "Enough..."
  wl::TPointer::Instance().Click();
  EXPECT_TRUE(Game.WaitForNo("Help"));
  EXPECT_TRUE(StatusBecomes(Ready));
  Game.Key("Escape");
  ExpectExitsCleanly();
}

TEST_F(WaylandWindowsE2E, AboutBoxIsBlendedWithFullyTransparentCorners) {
  const TShown about = Open([&] { Game.ClickAt(AboutCaption); }, "FormAbout", QSize(403, 288));
  ASSERT_TRUE(about.Place.isValid());
  EXPECT_GE(ChildrenOfTheMainWindow(), 1);
  const QPoint origin = about.Place.topLeft();
  const QPoint onPanel = origin + QPoint(30, 144);
  QImage screen;
  ASSERT_TRUE(WaitUntil(
      [&] {
        screen = wl::Screenshot();
        return Distance(At(screen, onPanel.x(), onPanel.y()), Blend(0xA6CAF0, At(about.Below, onPanel.x(), onPanel.y()))) <= 2;
      },
      5s))
      << "the panel is not sky blue at 200 of 255";
  // Alpha read back pixel by pixel: the corners let everything through, the
  // panel and its outline 55 of 255.
  for (QPoint corner : {QPoint(0, 0), QPoint(402, 0), QPoint(0, 287), QPoint(402, 287), QPoint(4, 4)}) {
    const QPoint p = origin + corner;
    EXPECT_EQ(At(screen, p.x(), p.y()), At(about.Below, p.x(), p.y())) << corner.x() << "," << corner.y();
  }
  struct TProbe {
    QPoint At;
    QRgb Colour;
  };
  for (const TProbe& probe : {TProbe{{2, 144}, 0x000080}, TProbe{{400, 144}, 0x000080}, TProbe{{201, 2}, 0x000080},
                              TProbe{{201, 285}, 0x000080}, TProbe{{30, 144}, 0xA6CAF0}, TProbe{{370, 30}, 0xA6CAF0}}) {
    const QPoint p = origin + probe.At;
    EXPECT_LE(Distance(At(screen, p.x(), p.y()), Blend(probe.Colour, At(about.Below, p.x(), p.y()))), 2)
        << probe.At.x() << "," << probe.At.y();
  }

  wl::TPointer::Instance().Move(onPanel);
  wl::TPointer::Instance().Click(3);  // any button on the panel closes it
  EXPECT_TRUE(Game.WaitForNo("FormAbout"));
  EXPECT_TRUE(StatusBecomes(Ready));
  Game.Key("Escape");
  ExpectExitsCleanly();
}

TEST_F(WaylandWindowsE2E, HiscoresOpenOverTheMainWindowTranslucent) {
  const TShown table = Open([&] { Game.ClickAt(ScoreCaption); }, "Hiscores", QSize(434, 320));
  ASSERT_TRUE(table.Place.isValid());
  EXPECT_GE(ChildrenOfTheMainWindow(), 1);
  // Between the line under the caption and the first row the window is
  // black: what lies below shows through at 55 of 255.
  const QRect gap(table.Place.x(), table.Place.y() + 42, 434, 7);
  QImage screen;
  int lit = 0, wrong = 0;
  ASSERT_TRUE(WaitUntil(
      [&] {
        screen = wl::Screenshot();
        lit = wrong = 0;
        for (int y = gap.top(); y <= gap.bottom(); ++y)
          for (int x = gap.left(); x <= gap.right(); ++x) {
            const QRgb below = At(table.Below, x, y);
            lit += below != Black;
            wrong += Distance(At(screen, x, y), Blend(Black, below)) > 2;
          }
        return wrong == 0;
      },
      5s))
      << wrong << " pixels not blended";
  EXPECT_GT(lit, 50) << "the title below should show through";
  Game.Key("Escape");  // a character key closes it
  EXPECT_TRUE(Game.WaitForNo("Hiscores"));
  Game.Key("Escape");
  ExpectExitsCleanly();
}

// A game on Easy enters the table: the prompt takes the name, the table
// shows it in lime, and quitting saves it to the store.
class WaylandStoreE2E : public WaylandE2E {
 protected:
  QByteArray Store() const override { return "[GUI]\nSound=0\n[Level]\nLevel=1\n"; }
};

TEST_F(WaylandStoreE2E, AnEasyGameAsksForANameShowsTheTableAndQuittingSavesIt) {
  Game.Key("space");
  ASSERT_TRUE(StatusLeaves({Ready}));
  // Diagonally, so both velocities are non-zero and the score grows; Easy's
  // limit takes the point out within about two seconds.
  Game.Key("Right Down Right Down");
  QThread::msleep(2500);
  Game.Key("space");
  ASSERT_TRUE(Game.WaitFor("Congratulations")) << "the name prompt did not come up";
  ASSERT_TRUE(WaitUntil([&] { return Game.Find("Congratulations")->Focused; }, 5s));
  // A dialog of its own size over the main window, not a tile of the whole
  // screen behind it.
  const QRect prompt = Game.Find("Congratulations")->Rect;
  EXPECT_LT(prompt.width(), 400) << prompt.width() << " x " << prompt.height();
  EXPECT_TRUE(Game.Geometry().contains(prompt.center()));
  EXPECT_TRUE(WaitUntil(
      [&] {
        const QImage shown = wl::Screenshot().copy(prompt);
        return CountOf(shown, Black) < shown.width() * shown.height() / 10;
      },
      5s))
      << "the field shows through the prompt";
  Game.Type("Tess Ter");
  Game.Key("Return");

  const std::optional<TWindow> table = Game.WaitFor("Hiscores");
  ASSERT_TRUE(table) << "the high-score window did not come up";
  int row = -1;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const QImage shown = wl::Screenshot().copy(table->Rect);
        row = -1;
        // Lime at 200 of 255 over whatever lies below: the row with the most.
        int most = 20;
        for (int i = 0; i < 10; ++i) {
          const QImage text = shown.copy(0, 50 + 24 * i, 434, 22);
          int lime = 0;
          for (int y = 0; y < text.height(); ++y)
            for (int x = 0; x < text.width(); ++x) {
              const QRgb c = At(text, x, y);
              lime += qGreen(c) >= 200 && qRed(c) <= 55 && qBlue(c) <= 55;
            }
          if (lime > most) {
            most = lime;
            row = i;
          }
        }
        return row >= 0;
      },
      5s))
      << "no row in lime";
  Game.Key("Escape");
  ASSERT_TRUE(Game.WaitForNo("Hiscores"));
  Game.Key("Escape");  // quits from the title
  ExpectExitsCleanly();

  QSettings ini(Game.IniPath(), QSettings::IniFormat);
  EXPECT_EQ(ini.status(), QSettings::NoError);
  EXPECT_EQ(ini.value("Level/Level").toString(), "1");
  EXPECT_EQ(ini.value(QStringLiteral("HiscoreEasy/N%1").arg(row + 1)).toString(), "Tess Ter");
  EXPECT_GT(ini.value(QStringLiteral("HiscoreEasy/S%1").arg(row + 1)).toInt(), 0);
}

class WaylandScaledE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    // Twice the pixels at scale 2: the layout stays 1280 x 1024.
    ASSERT_TRUE(wl::SwayMsg({"output HEADLESS-1 mode 2560x2048 scale 2"}));
  }
  void TearDown() override {
    wl::SaveScreenIfFailed();
    wl::SwayMsg({"output HEADLESS-1 mode 1280x1024 scale 1"});
  }
};

// The first picture of every start, in device pixels, is the window as it
// stays after it, and the same at every start.
TEST_F(WaylandScaledE2E, EveryStartLooksTheSameFromItsFirstPicture) {
  QTemporaryDir config, cache;  // one player's, at every start
  ASSERT_TRUE(QDir(config.path()).mkpath("Kelvadyne"));
  QFile store(config.filePath("Kelvadyne/Vornask.ini"));
  ASSERT_TRUE(store.open(QIODevice::WriteOnly));
  store.write("[GUI]\nSound=0\n");
  store.close();
  QImage firstStart;
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    TWaylandVornask game;
    ASSERT_TRUE(game.Launch({{"XDG_CONFIG_HOME", config.path()}, {"XDG_CACHE_HOME", cache.path()}}))
        << game.ErrorOutput().toStdString();
    game.MouseTo(OffTheWindow);
    const QRect window = game.Geometry();
    const QRect device(2 * window.topLeft(), 2 * window.size());
    const QPoint frame = device.topLeft() + 2 * QPoint(100, 34 + 250);  // the title's frame
    QImage first;
    ASSERT_TRUE(WaitUntil(
        [&] {
          first = wl::Screenshot();
          return first.size() == QSize(2560, 2048) && At(first, frame.x(), frame.y()) == White;
        },
        10s));
    first = first.copy(device);
    QThread::msleep(300);  // what follows the first picture is done by far
    const QImage settled = wl::Screenshot().copy(device);
    EXPECT_EQ(first, settled);
    if (start == 1)
      firstStart = settled;
    else
      EXPECT_EQ(settled, firstStart);
    game.Key("Escape");
    ASSERT_TRUE(game.WaitForExit(10s));
    EXPECT_EQ(game.ExitCode(), 0);
  }
}

}  // namespace
