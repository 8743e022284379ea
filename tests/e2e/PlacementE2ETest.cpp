// Where the real program's windows open under a real window manager
// (openbox, whose frames no program can guess), with the titles the window
// manager shows for them, on the test screen and on small private screens;
// and the about box drawn in device pixels on a large screen at scale 2.

#include "Harness.h"
#include "PrivateScreen.h"

#include <QDir>
#include <QFile>
#include <QMargins>
#include <QProcess>
#include <QRegion>
#include <QThread>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

// Readable failure messages.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
static void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
static void PrintTo(const QRect& r, std::ostream* os) {
  *os << '(' << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}
static void PrintTo(const QRegion& region, std::ostream* os) {
  *os << region.rectCount() << " rectangles within ";
  PrintTo(region.boundingRect(), os);
}

namespace {

using namespace std::chrono_literals;
using e2e::RunCommand;
using e2e::TPrivateScreen;
using e2e::TVornask;
using e2e::WaitUntil;
using e2e::KeyTo;

// A window as the X server and the window manager have it.
struct TPlaced {
  QRect Client;   // the client area, in screen pixels
  QMargins Frame;  // what the window manager puts around it
  QRect Framed() const { return Client.marginsAdded(Frame); }
};

QString TitleOf(const QString& window) {
  const QByteArray out = RunCommand("xprop", {"-id", window, "_NET_WM_NAME"}).Output;
  const int open = out.indexOf('"');
  return open < 0 ? QString() : QString::fromUtf8(out.mid(open + 1, out.lastIndexOf('"') - open - 1));
}

// "root" for the screen.
TPlaced PlacedOf(const QString& window) {
  TPlaced placed;
  int x = 0, y = 0, w = 0, h = 0;
  const QStringList which = window == "root" ? QStringList{"-root"} : QStringList{"-id", window};
  for (const QByteArray& line : RunCommand("xwininfo", which).Output.split('\n')) {
    const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed();
    if (line.contains("Absolute upper-left X")) x = value.toInt();
    if (line.contains("Absolute upper-left Y")) y = value.toInt();
    if (line.trimmed().startsWith("Width:")) w = value.toInt();
    if (line.trimmed().startsWith("Height:")) h = value.toInt();
  }
  placed.Client = QRect(x, y, w, h);
  const QByteArray extents = RunCommand("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).Output;
  const QList<QByteArray> n = extents.mid(extents.indexOf('=') + 1).split(',');
  if (n.size() == 4)
    placed.Frame = QMargins(n[0].trimmed().toInt(), n[2].trimmed().toInt(), n[1].trimmed().toInt(),
                            n[3].trimmed().toInt());
  return placed;
}

// The program's visible window whose title starts with title (the whole
// title is checked apart), other than except; empty when none shows within
// the time.
QString WaitForWindow(qint64 pid, const QString& title, const QString& except = {},
                      std::chrono::milliseconds timeout = 10s) {
  QString found;
  WaitUntil(
      [&] {
        const QByteArray ids =
            RunCommand("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}).Output;
        for (const QByteArray& id : ids.split('\n'))
          if (!id.isEmpty() && id != except.toLatin1() && TitleOf(QString::fromLatin1(id)).startsWith(title)) {
            found = QString::fromLatin1(id);
            return true;
          }
        return false;
      },
      timeout, 100ms);
  return found;
}

// The window once the window manager has framed it and stopped moving it.
TPlaced Settled(const QString& window) {
  TPlaced last = PlacedOf(window);
  WaitUntil(
      [&] {
        const TPlaced now = PlacedOf(window);
        const bool same = now.Client == last.Client && now.Frame == last.Frame;
        last = now;
        return same;
      },
      3s, 200ms);
  return last;
}

QSize ScreenSize() { return PlacedOf("root").Client.size(); }

// Whole-pixel centre of size over area.
QPoint CentredIn(const QRect& area, const QSize& size) {
  return area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

// A real program with sound off on a level that keeps a table, so a short
// game asks for a name.
class PlacementE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "needs the X server of scripts/services.sh";
  }
  void TearDown() override { e2e::SaveScreenIfFailed(); }

  void Launch(const QMap<QString, QString>& environment = {}) {
    Game.WriteStore("[GUI]\nSound=0\nCycleColors=0\n[Level]\nLevel=3\n");
    ASSERT_TRUE(Game.Launch(environment)) << Game.ErrorOutput().toStdString();
    Game.MouseMove({1, 1});
    Main = Settled(Game.Window());
    Scale = Main.Client.width() / 792;
  }

  // The status caption opens the settings dialog.
  QString OpenSettings() {
    Game.MouseMove(Main.Client.topLeft() + Scale * QPoint(396, 16));
    Game.Click();
    Game.MouseMove({1, 1});
    return WaitForWindow(Game.Pid(), "Settings");
  }

  // A short game on Hard, paused and ended: its score earns a place.
  QString PlayForThePrompt() {
    Game.Key("space");
    Game.Key("Right Down");
    QThread::msleep(400);
    Game.Key("Escape");
    Game.Key("Escape");
    return WaitForWindow(Game.Pid(), "Congratulations");
  }

  TVornask Game;
  TPlaced Main;
  int Scale = 1;
};

TEST_F(PlacementE2E, EveryWindowOpensCentredUnderItsOwnTitle) {
  Launch();
  const QSize screen = ScreenSize();
  EXPECT_EQ(TitleOf(Game.Window()), "Vornask");
  const QByteArray windowClass = RunCommand("xprop", {"-id", Game.Window(), "WM_CLASS"}).Output.trimmed();
  EXPECT_TRUE(windowClass.endsWith(", \"Vornask\"")) << windowClass.toStdString();
  EXPECT_EQ(Main.Client.topLeft(), CentredIn(QRect(QPoint(), screen), {792, 573}));  // (244, 225) on 1280 x 1024

  // Framed by openbox: the client area is centred, whatever the frame.
  const QString settings = OpenSettings();
  ASSERT_FALSE(settings.isEmpty());
  EXPECT_EQ(TitleOf(settings), "Settings");
  const TPlaced dialog = Settled(settings);
  EXPECT_FALSE(dialog.Frame.isNull()) << "openbox frames the dialog";
  EXPECT_EQ(dialog.Client, QRect(CentredIn(Main.Client, {426, 308}), QSize(426, 308)));
  KeyTo(settings, {"Escape"});
  ASSERT_TRUE(WaitUntil([&] { return WaitForWindow(Game.Pid(), "Settings", {}, 0ms).isEmpty(); }, 10s));

  struct Frameless {
    QString Title;
    QPoint Caption;  // the status bar's caption that opens it
    QSize Size;
    QPoint Close;  // a place in it that closes it with a click
  };
  for (const Frameless& f : {Frameless{"Hiscores", {12, 16}, {434, 320}, {200, 200}},
                             Frameless{"Help", {744, 16}, {601, 537}, {300, 525}},
                             Frameless{"FormAbout", {729, 16}, {403, 288}, {30, 144}}}) {
    Game.ClickAt(f.Caption);
    Game.MouseMove({1, 1});
    const QString window = WaitForWindow(Game.Pid(), f.Title);
    ASSERT_FALSE(window.isEmpty()) << f.Title.toStdString();
    EXPECT_EQ(TitleOf(window), f.Title);
    const TPlaced placed = Settled(window);
    EXPECT_EQ(placed.Client, QRect(CentredIn(Main.Client, f.Size), f.Size)) << f.Title.toStdString();
    Game.MouseMove(placed.Client.topLeft() + f.Close);
    Game.Click();
    Game.MouseMove({1, 1});
    ASSERT_TRUE(WaitUntil([&] { return WaitForWindow(Game.Pid(), f.Title, {}, 0ms).isEmpty(); }, 10s))
        << f.Title.toStdString();
  }

  // The name prompt, centred on the screen.
  const QString prompt = PlayForThePrompt();
  ASSERT_FALSE(prompt.isEmpty());
  EXPECT_EQ(TitleOf(prompt), "Congratulations");
  const TPlaced asked = Settled(prompt);
  EXPECT_EQ(asked.Client.topLeft(), CentredIn(QRect(QPoint(), screen), asked.Client.size()));
  KeyTo(prompt, {"Escape"});
}

// The width of text in openbox's title font (sans, 8 pt, bold, as its
// configuration here says), as the font is drawn at 96 dpi.
int TitleFontWidth(const QString& text) {
  const QByteArray font = RunCommand("fc-match", {"-f", "%{file}", "sans:bold"}).Output;
  const QByteArray width = RunCommand("convert", {"-font", QString::fromLocal8Bit(font), "-pointsize", "8", "-density",
                                                  "96", "label:" + text, "-format", "%w", "info:"})
                               .Output;
  return width.toInt();
}

// The name prompt is a desktop's fixed-size box: the window manager offers
// neither resizing nor maximising, and its title is not cut short.
TEST_F(PlacementE2E, NamePromptIsAFixedBoxWideEnoughForItsTitle) {
  Launch();
  const QString prompt = PlayForThePrompt();
  ASSERT_FALSE(prompt.isEmpty());
  const TPlaced asked = Settled(prompt);
  const QByteArray actions = RunCommand("xprop", {"-id", prompt, "_NET_WM_ALLOWED_ACTIONS"}).Output;
  EXPECT_TRUE(actions.contains("_NET_WM_ACTION_MOVE")) << actions.toStdString();
  EXPECT_FALSE(actions.contains("_NET_WM_ACTION_RESIZE")) << actions.toStdString();
  EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE")) << actions.toStdString();
  const QByteArray hints = RunCommand("xprop", {"-id", prompt, "WM_NORMAL_HINTS"}).Output;
  const QString size = QStringLiteral("%1 by %2").arg(asked.Client.width()).arg(asked.Client.height());
  EXPECT_TRUE(hints.contains(("minimum size: " + size).toLatin1())) << hints.toStdString();
  EXPECT_TRUE(hints.contains(("maximum size: " + size).toLatin1())) << hints.toStdString();
  // The title bar holds the window's icon, its three buttons, the paddings
  // between them and the title: room for the title and six more of the
  // bar's height (at 200 pixels wide openbox cut the title short).
  const int title = TitleFontWidth("Congratulations");
  ASSERT_GT(title, 50);
  EXPECT_GE(asked.Framed().width(), title + 6 * asked.Frame.top()) << "title " << title << ", bar "
                                                                   << asked.Frame.top();
  KeyTo(prompt, {"Escape"});
}

// The taskbar's and the switcher's pictures: every size the game ships, each
// with something drawn in it.
TEST_F(PlacementE2E, TheMainWindowCarriesTheIconInEverySize) {
  Launch();
  // The window takes it just after its first picture.
  QByteArray out;
  qsizetype equals = -1;
  WaitUntil(
      [&] {
        out = RunCommand("xprop", {"-id", Game.Window(), "-len", "1000000", "-notype", "-f", "_NET_WM_ICON",
                                   "32c", "=$0+", "_NET_WM_ICON"})
                  .Output;
        equals = out.indexOf('=');
        return equals >= 0;
      },
      10s);
  ASSERT_GE(equals, 0) << out.left(200).toStdString();
  std::vector<quint32> words;
  for (const QByteArray& word : out.mid(equals + 1).split(',')) words.push_back(word.trimmed().toUInt());
  std::vector<int> sizes;
  for (std::size_t at = 0; at + 2 <= words.size();) {
    const quint32 width = words[at], height = words[at + 1];
    ASSERT_LE(at + 2 + std::size_t{width} * height, words.size()) << "a picture cut short";
    const auto first = words.begin() + static_cast<std::ptrdiff_t>(at + 2);
    const auto drawn = std::count_if(first, first + static_cast<std::ptrdiff_t>(width * height),
                                     [](quint32 argb) { return (argb >> 24) != 0; });
    EXPECT_EQ(width, height);
    EXPECT_GT(drawn, static_cast<std::ptrdiff_t>(width * height / 4)) << width << " x " << height;
    sizes.push_back(static_cast<int>(width));
    at += 2 + std::size_t{width} * height;
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256}));
}

// The error box keeps the program's name as its caption.
TEST_F(PlacementE2E, ErrorBoxIsCaptionedWithTheProgramsName) {
  Launch();
  // The store's folder cannot be made below a regular file.
  QFile blocker(Game.ConfigHome() + "/Kelvadyne");
  QDir(Game.ConfigHome() + "/Kelvadyne").removeRecursively();
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Game.Key("Escape");
  const QString box = WaitForWindow(Game.Pid(), "Vornask", Game.Window());
  ASSERT_FALSE(box.isEmpty());
  EXPECT_EQ(TitleOf(box), "Vornask");
  KeyTo(box, {"Return"});
  EXPECT_TRUE(Game.WaitForExit(10s));
}

// A screen too small for a window: the window keeps in sight the control
// that moves or closes it, and is centred on every axis where it fits.
struct TScreenCase {
  QSize Screen;  // a private screen; empty for the test screen
  int Scale;
  friend std::ostream& operator<<(std::ostream& os, const TScreenCase& c) {
    if (c.Screen.isEmpty()) return os << "the test screen at scale " << c.Scale;
    return os << c.Screen.width() << " x " << c.Screen.height() << " at scale " << c.Scale;
  }
};

class SmallScreenE2E : public PlacementE2E, public ::testing::WithParamInterface<TScreenCase> {};

// Where a client area of the given length goes on one axis, with `before`
// and `after` pixels of frame around it: centred over `over`, moved onto the
// screen when the framed window fits, else with its start (or its end, for a
// window whose control is at its end) at the screen's edge.
int Expected(int overStart, int overLength, int length, int screen, bool keepEnd, int before = 0, int after = 0) {
  if (before + length + after > screen) return keepEnd ? screen - after - length : before;
  return std::clamp(overStart + (overLength - length) / 2, before, screen - length - after);
}

TEST_P(SmallScreenE2E, StatusBarAndClosingControlsStayOnTheScreen) {
  const TScreenCase& c = GetParam();
  std::unique_ptr<TPrivateScreen> own;
  if (!c.Screen.isEmpty()) {
    own = std::make_unique<TPrivateScreen>(c.Screen);
    ASSERT_TRUE(own->Ready()) << "no private X server with openbox: " << own->Output().toStdString();
  }
  Launch({{"QT_SCALE_FACTOR", QString::number(c.Scale)}});
  const QSize screen = ScreenSize();
  const QRect all(QPoint(), screen);
  ASSERT_EQ(Main.Client.size(), c.Scale * QSize(792, 573));
  // The program places its windows in its own pixels, frames included.
  const auto onAxis = [&](int overStart, int overLength, int length, int screenLength, bool keepEnd, int before = 0,
                          int after = 0) {
    const auto own = [&](int pixels) { return qRound(pixels / double(c.Scale)); };
    return c.Scale * Expected(own(overStart), own(overLength), own(length), own(screenLength), keepEnd, own(before),
                              own(after));
  };

  // The main window: its status bar's top-left corner on the screen.
  EXPECT_EQ(Main.Client.x(), onAxis(0, screen.width(), Main.Client.width(), screen.width(), false));
  EXPECT_EQ(Main.Client.y(), onAxis(0, screen.height(), Main.Client.height(), screen.height(), false));
  EXPECT_TRUE(Main.Frame.isNull());
  EXPECT_TRUE(all.contains(Main.Client.topLeft()));

  // The settings dialog: its whole frame when it fits, its title bar with
  // the close button at its right end in any case.
  const QString settings = OpenSettings();
  ASSERT_FALSE(settings.isEmpty());
  const TPlaced dialog = Settled(settings);
  const QSize dialogSize = c.Scale * QSize(426, 308);
  ASSERT_EQ(dialog.Client.size(), dialogSize);
  EXPECT_EQ(dialog.Client.x(), onAxis(Main.Client.x(), Main.Client.width(), dialogSize.width(), screen.width(),
                                        true, dialog.Frame.left(), dialog.Frame.right()));
  EXPECT_EQ(dialog.Client.y(), onAxis(Main.Client.y(), Main.Client.height(), dialogSize.height(), screen.height(),
                                        false, dialog.Frame.top(), dialog.Frame.bottom()));
  EXPECT_TRUE(all.contains(dialog.Framed().topRight()));
  KeyTo(settings, {"Escape"});
  ASSERT_TRUE(WaitUntil([&] { return WaitForWindow(Game.Pid(), "Settings", {}, 0ms).isEmpty(); }, 10s));

  // The help window: its heading on the screen, and the window shortened to
  // the screen's height, so that its "Enough..." bar along its bottom edge
  // is in sight too.
  Game.Key("F1");
  const QString help = WaitForWindow(Game.Pid(), "Help");
  ASSERT_FALSE(help.isEmpty());
  const TPlaced shown = Settled(help);
  const int helpHeight = std::min(537, qRound(screen.height() / double(c.Scale)));
  const QSize helpSize = c.Scale * QSize(601, helpHeight);
  EXPECT_EQ(shown.Client.size(), helpSize);
  EXPECT_EQ(shown.Client.x(), onAxis(Main.Client.x(), Main.Client.width(), helpSize.width(), screen.width(), false));
  EXPECT_EQ(shown.Client.y(), onAxis(Main.Client.y(), Main.Client.height(), helpSize.height(), screen.height(), false));
  EXPECT_TRUE(all.contains(shown.Client.topLeft())) << "the heading is off the screen";
  const QPoint enough = shown.Client.topLeft() + c.Scale * QPoint(300, helpHeight - 12);
  ASSERT_TRUE(all.contains(enough));
  Game.MouseMove(enough);
  Game.Click();
  Game.MouseMove({1, 1});
  ASSERT_TRUE(WaitUntil([&] { return WaitForWindow(Game.Pid(), "Help", {}, 0ms).isEmpty(); }, 10s));

  // The name prompt, centred on the screen, all of it in sight.
  const QString prompt = PlayForThePrompt();
  ASSERT_FALSE(prompt.isEmpty());
  const TPlaced asked = Settled(prompt);
  EXPECT_EQ(asked.Client.x(), onAxis(0, screen.width(), asked.Client.width(), screen.width(), true,
                                       asked.Frame.left(), asked.Frame.right()));
  EXPECT_EQ(asked.Client.y(), onAxis(0, screen.height(), asked.Client.height(), screen.height(), false,
                                       asked.Frame.top(), asked.Frame.bottom()));
  EXPECT_TRUE(all.contains(asked.Framed()));
  KeyTo(prompt, {"Escape"});
}

// What shows of the window as the X server has it, in screen pixels from the
// window's corner; an unshaped window's is its whole rectangle.
QRegion BoundingShapeOf(const QString& window) {
  QRegion shape;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (!xcb_connection_has_error(connection)) {
    xcb_shape_get_rectangles_reply_t* reply = xcb_shape_get_rectangles_reply(
        connection, xcb_shape_get_rectangles(connection, window.toUInt(), XCB_SHAPE_SK_BOUNDING), nullptr);
    if (reply) {
      const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(reply);
      for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
        shape += QRect(r[i].x, r[i].y, r[i].width, r[i].height);
      free(reply);
    }
  }
  xcb_disconnect(connection);
  return shape;
}

// The pixels of area inside shape white, the others black.
QImage PictureOf(const QRegion& shape, const QRect& area) {
  QImage picture(area.size(), QImage::Format_RGB32);
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x)
      picture.setPixel(x, y, shape.contains(area.topLeft() + QPoint(x, y)) ? 0xffffff : 0x000000);
  return picture;
}

// At scale 2 the about box's rounded panel is drawn in device pixels,
// opaque and cut out by a mask, or with real alpha under a compositor: along
// its curves 2 x 2 blocks of screen pixels are not all alike, as they are
// where a panel drawn at scale 1 is grown. Opaque, the window is cut to the
// panel in screen pixels too: the outline of what shows steps by single
// pixels along the curves, not in 2 x 2 blocks, and no pixel of the black
// around the panel shows. Under a compositor the window is not cut at all.
// A screen of its own, large enough for the main window at twice its size.
class ScaledAboutBoxE2E : public PlacementE2E, public ::testing::WithParamInterface<bool> {};

TEST_P(ScaledAboutBoxE2E, CurvesAreDrawnInDevicePixels) {
  TPrivateScreen own({1600, 1200});
  ASSERT_TRUE(own.Ready()) << "no private X server with openbox: " << own.Output().toStdString();
  QProcess compositor;
  if (GetParam()) {
    compositor.start("xcompmgr", {});
    ASSERT_TRUE(compositor.waitForStarted(5000));
    QThread::msleep(500);  // until it owns the compositing selection
  }
  Launch({{"QT_SCALE_FACTOR", "2"}});
  ASSERT_EQ(Main.Client.size(), QSize(1584, 1146));
  Game.ClickAt(2 * QPoint(729, 16));  // "A"
  Game.MouseMove({1, 1});
  const QString about = WaitForWindow(Game.Pid(), "FormAbout");
  ASSERT_FALSE(about.isEmpty());
  const TPlaced box = Settled(about);
  ASSERT_EQ(box.Client.size(), QSize(806, 576));
  ASSERT_EQ(box.Client.x() % 2, 0);  // the box's pixels start on even screen pixels
  ASSERT_EQ(box.Client.y() % 2, 0);
  QImage screen;
  const auto corner = [&](QPoint at) { return screen.copy(QRect(box.Client.topLeft() + at, QSize(80, 80))); };
  // The panel is up: navy on its left side.
  ASSERT_TRUE(WaitUntil(
      [&] {
        screen = e2e::Screenshot();
        const QPoint side = box.Client.topLeft() + QPoint(4, 288);
        return qBlue(e2e::At(screen, side.x(), side.y())) > 90 && qRed(e2e::At(screen, side.x(), side.y())) < 40;
      },
      5s));
  for (QPoint at : {QPoint(0, 0), QPoint(726, 0), QPoint(0, 496), QPoint(726, 496)})
    EXPECT_GT(e2e::MixedTwoByTwoBlocks(corner(at)), 10) << at.x() << "," << at.y();
  const QRegion shown = BoundingShapeOf(about);
  if (GetParam()) {
    EXPECT_EQ(shown, QRegion(0, 0, 806, 576));
  } else {
    for (QPoint at : {QPoint(0, 0), QPoint(726, 0), QPoint(0, 496), QPoint(726, 496)}) {
      const QRect area(at, QSize(80, 80));
      EXPECT_GT(e2e::MixedTwoByTwoBlocks(PictureOf(shown, area)), 10) << "outline at " << at.x() << "," << at.y();
      int black = 0;
      const QImage seen = corner(at);
      for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
          black += shown.contains(at + QPoint(x, y)) && e2e::At(seen, x, y) == 0x000000;
      EXPECT_EQ(black, 0) << "black shown at " << at.x() << "," << at.y();
    }
  }
  Game.MouseMove(box.Client.topLeft() + QPoint(60, 288));
  Game.Click();
  if (GetParam()) {
    compositor.terminate();
    compositor.waitForFinished(3000);
  }
}

INSTANTIATE_TEST_SUITE_P(OpaqueAndBlended, ScaledAboutBoxE2E, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "UnderACompositor" : "Opaque");
                         });

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenE2E,
                         ::testing::Values(TScreenCase{{640, 480}, 1}, TScreenCase{{640, 320}, 1},
                                           TScreenCase{{}, 2}));

}  // namespace
