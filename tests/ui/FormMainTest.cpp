// The main window: layout, status-bar captions, dragging, minimising, the
// tick, and keys and mouse reaching the game.

#include "FormMainRecorder.h"

#include "core/Keys.h"
#include "ui/KeyMap.h"
#include "widgets/Panel.h"
#include "widgets/Shape.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Drives the main window from outside and checks what it shows and how its game state moves. Most
// tests start from an exposed window on the title, bring the game into a state with key presses,
// act through a label, the panel, the field or a key, and then read the form's fields and
// captions. The form records the windows it would open and the end of the program as strings, so a
// test can compare them and carry on. Tests that need the real behaviour, or the moments before
// the window is exposed, build a form of their own.
class FormMain : public ::testing::Test {
 protected:
  // Runs before each test on a newly built form. A failed wait is fatal here, so the test body is
  // then skipped instead of running against a window that never appeared.
  void SetUp() override {
    Form.FLevel = lvMedium;
    Form.FLineColor = clLime;
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    RunPostedEvents();
  }

  // Puts the game into the state by the keys a player would press.
  void Reach(TGameState state) {
    // Works only from the title, since the first key has to start a game. Space leads to playing,
    // and Esc from there to paused.
    if (state == gsReady) return;
    Form.FormKeyDown(vkSpace);
    if (state == gsPaused) Form.FormKeyDown(vkEscape);
    if (state == gsCrashed) {
      // Sets the point on the right edge with a speed of 1, so a single tick carries it out of the
      // 792-wide field and crashes the game without a long flight.
      Form.FX = 792;
      Form.FVelX = 1;
      Form.TimerTimer();
    }
    RunPostedEvents();
    // A fatal assertion in a helper returns from the helper only: the test is marked failed, but
    // its body goes on.
    ASSERT_EQ(Form.FState, state);
  }

  // Esc until the title shows again.
  void BackToReady() {
    // Stops as soon as the title shows, because one more Esc there would ask for the end of the
    // program. From playing it takes two presses, through paused; the bound of three keeps a stuck
    // state from looping forever.
    for (int i = 0; i < 3 && Form.FState != gsReady; ++i) Form.FormKeyDown(vkEscape);
    RunPostedEvents();
    // Drops what was recorded on the way, so the next check sees only its own calls.
    Form.TakeCalls();
    ASSERT_EQ(Form.FState, gsReady);
  }

  // The point lies close to the top left corner, so it hits even a caption one character wide.
  void Click(TKvLabel* label) {
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
    RunPostedEvents();
  }

  // Goes in at the window handle, so Qt chooses the receiving widget as it does for real input,
  // unlike the direct calls to FormKeyDown elsewhere.
  void Key(Qt::Key key) {
    QTest::keyClick(Form.windowHandle(), key);
    RunPostedEvents();
  }

  TRecordingFormMain Form;
};

const TGameState AllStates[] = {gsReady, gsPlaying, gsPaused, gsCrashed};

TEST_F(FormMain, IsABorderlessFixedWindowWithBarLineAndField) {
  EXPECT_EQ(Form.windowTitle(), QStringLiteral("Vornask"));
  EXPECT_TRUE(Form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(Form.size(), QSize(792, 573));
  // Equal minimum and maximum sizes are what keep the window from being resized.
  EXPECT_EQ(Form.minimumSize(), Form.maximumSize());
  EXPECT_EQ(Form.Panel->geometry(), QRect(0, 0, 792, 33));
  EXPECT_EQ(Form.Shape1->geometry(), QRect(0, 33, 792, 1));
  // The three parts stack without a gap: 33 for the bar, 1 for the line and 539 for the field make
  // 573.
  EXPECT_EQ(Form.Field->geometry(), QRect(0, 34, 792, 539));
  EXPECT_EQ(Form.Color(), clBlack);
  EXPECT_EQ(Form.Shape1PenColor(), clYellow);
  EXPECT_EQ(Form.Shape1->grab().toImage().pixel(400, 0) & 0xFFFFFF, RgbOf(clYellow));
  // Row 2 lies above the captions, which start at y 4, so this reads the bare bar. The mask drops
  // the alpha byte before the colours are compared.
  EXPECT_EQ(Form.Panel->grab().toImage().pixel(300, 2) & 0xFFFFFF, RgbOf(clBlack));
  EXPECT_TRUE(Form.Opaque());
  EXPECT_EQ(Form.font().pixelSize(), 19);
  EXPECT_TRUE(Form.font().bold());
}

TEST_F(FormMain, CaptionsShareTheirLookAndStandInTheirPlaces) {
  struct TCase {
    TKvLabel* label;
    const char* caption;
    int left;
  } cases[] = {{Form.LScore, "0", 8},       {Form.LState, "READY", 0},
               {Form.LAbout, "A", 722},     {Form.LHelp, "?", 738},
               {Form.LMinimize, "_", 754},  {Form.LExit, "X", 770}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.caption);
    TKvLabel* label = c.label;
    EXPECT_EQ(label->parentWidget(), Form.Panel);
    EXPECT_EQ(label->Caption(), QString::fromLatin1(c.caption));
    // A left of 0 means the position isn't checked here: the status caption is centred, so its x
    // depends on the width of its text.
    if (c.left) {
      EXPECT_EQ(label->x(), c.left);
    }
    EXPECT_EQ(label->y(), 4);
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(label->HotTrack());
    EXPECT_EQ(label->HotStyle(), fsBold);
    EXPECT_EQ(label->ShadowSize(), 1);
    EXPECT_EQ(label->HotColor(), clRed);
    EXPECT_EQ(label->ShadowColor(), clWhite);
    EXPECT_EQ(label->FontColor(), clYellow);
    EXPECT_EQ(label->Color(), clBlack);
    EXPECT_TRUE(label->AutoSize());
    EXPECT_EQ(label->font().pixelSize(), 19);
    EXPECT_TRUE(label->font().bold());
    // Sized to the text and its one-pixel shadow.
    EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->Caption()));
    EXPECT_LE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->Caption()) + 3);
  }
}

// The "_" is a bar of full yellow over a full white shadow, in the row where
// antialiasing would smear it; no other caption is drawn crisp.
TEST_F(FormMain, MinimiseCaptionIsCrisp) {
  for (TKvLabel* label : {Form.LScore, Form.LState, Form.LAbout, Form.LHelp, Form.LExit})
    EXPECT_FALSE(label->Crisp());
  ASSERT_TRUE(Form.LMinimize->Crisp());
  const QImage crisp = Form.LMinimize->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Draws the same label both ways, so the smooth picture can tell where the bar belongs.
  Form.LMinimize->SetCrisp(false);
  const QImage smooth = Form.LMinimize->grab().toImage().convertToFormat(QImage::Format_RGB32);
  Form.LMinimize->SetCrisp(true);
  // The row in which the smooth bar has the most yellow.
  int barRow = -1, most = 0;
  // Adds up red only where blue is 0. White shadow has blue and is left out, and black adds
  // nothing, so the sum measures yellow alone.
  for (int y = 0; y < smooth.height(); ++y) {
    int sum = 0;
    for (int x = 0; x < smooth.width(); ++x)
      sum += qBlue(smooth.pixel(x, y)) == 0 ? qRed(smooth.pixel(x, y)) : 0;
    if (sum > most) {
      most = sum;
      barRow = y;
    }
  }
  // Without any yellow, barRow would stay -1 and the comparison below would have no row to refer
  // to.
  ASSERT_GE(barRow, 0);
  int yellow = 0;
  for (int y = 0; y < crisp.height(); ++y)
    for (int x = 0; x < crisp.width(); ++x) {
      const QRgb p = crisp.pixel(x, y) & 0xFFFFFF;
      EXPECT_TRUE(p == RgbOf(clBlack) || p == RgbOf(clYellow) || p == RgbOf(clWhite))
          << x << "," << y;
      if (p == RgbOf(clYellow)) {
        ++yellow;
        EXPECT_EQ(y, barRow);
        // The shadow lies one pixel right and one down, so below a bar one row high each yellow
        // pixel has white diagonally beneath it.
        EXPECT_EQ(crisp.pixel(x + 1, y + 1) & 0xFFFFFF, RgbOf(clWhite));
      }
    }
  // Keeps the loop from passing on a picture without yellow, in which the row and shadow checks
  // would never run.
  EXPECT_GE(yellow, 8);
}

TEST_F(FormMain, StatusCaptionIsCentredForEveryState) {
  for (TGameState state : AllStates) {
    SCOPED_TRACE(state);
    Reach(state);
    EXPECT_EQ(Form.LState->Caption().toStdString(), TGame::StatusText(state));
    // Integer division rounds the place down: a caption 71 wide would stand at (792 - 71) / 2 =
    // 360.
    EXPECT_EQ(Form.LState->x(), (792 - Form.LState->width()) / 2);
    BackToReady();
  }
  // "PLAYING" is wider than "READY" and "PAUSE" narrower.
  Reach(gsPlaying);
  // The widths are read straight after each key, with no posted events run between, so the caption
  // has to be measured at the change of state itself.
  const int playing = Form.LState->width();
  Form.FormKeyDown(vkEscape);
  const int pause = Form.LState->width();
  Form.FormKeyDown(vkEscape);
  const int ready = Form.LState->width();
  EXPECT_GT(playing, ready);
  EXPECT_LT(pause, ready);
}

TEST_F(FormMain, ScoreCaptionGrowsRightAndKeepsTheLastScore) {
  EXPECT_EQ(Form.LScore->Caption(), QStringLiteral("0"));
  const int narrow = Form.LScore->width();
  Form.FormKeyDown(vkSpace);
  // Accelerates on both axes, so the score grows quickly, and calls the tick directly to keep the
  // flight independent of real time.
  Form.FAccX = 6;
  Form.FAccY = 1;
  for (int i = 0; i < 12; ++i) Form.TimerTimer();
  // Twelve ticks must not take the point out of the field, or the Esc presses below would start
  // from another state.
  ASSERT_EQ(Form.FState, gsPlaying);
  const QString final = QString::number(Form.FScore);
  // Three digits make sure the caption really had to grow from the width of "0".
  ASSERT_GE(final.size(), 3);
  EXPECT_EQ(Form.LScore->Caption(), final);
  EXPECT_EQ(Form.LScore->x(), 8);
  EXPECT_GT(Form.LScore->width(), narrow);
  Form.FormKeyDown(vkEscape);
  Form.FormKeyDown(vkEscape);
  EXPECT_EQ(Form.LScore->Caption(), final);  // ended
  Form.FormKeyDown(vkSpace);
  EXPECT_EQ(Form.LScore->Caption(), final);  // started, no tick yet
  // A tick writes the score caption and the start of a game does not, so the old score stands
  // until this call.
  Form.TimerTimer();
  EXPECT_EQ(Form.LScore->Caption(), QStringLiteral("0"));
}

TEST_F(FormMain, WindowCaptionsOpenOnlyOnTheTitle) {
  // Holds pointers to members, not labels, so a row names a caption and Form.*c.label finds it in
  // the form under test.
  struct TCase {
    TKvLabel* TFormMain::*label;
    const char* opens;
  } cases[] = {{&TFormMain::LScore, "hiscores"},
               {&TFormMain::LState, "settings"},
               {&TFormMain::LAbout, "about"},
               {&TFormMain::LHelp, "help"}};
  for (TGameState state : AllStates) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.opens) + " in state " + std::to_string(state));
      Reach(state);
      // Empties the record after the keys of Reach, so that what follows can come only from the
      // click.
      Form.TakeCalls();
      const std::int32_t x = Form.FX, score = Form.FScore;
      Click(Form.*c.label);
      if (state == gsReady)
        EXPECT_EQ(Form.TakeCalls(), std::vector<std::string>{c.opens});
      else
        EXPECT_TRUE(Form.TakeCalls().empty());
      EXPECT_EQ(Form.FState, state);  // a click neither pauses nor resumes
      EXPECT_EQ(Form.FX, x);
      EXPECT_EQ(Form.FScore, score);
      BackToReady();
    }
  }
}

TEST_F(FormMain, ExitCaptionEndsTheProgramInEveryState) {
  for (TGameState state : AllStates) {
    SCOPED_TRACE(state);
    Reach(state);
    Form.TakeCalls();
    Click(Form.LExit);
    EXPECT_EQ(Form.TakeCalls(), std::vector<std::string>{"end program"});
    EXPECT_EQ(Form.FState, state);
    BackToReady();
  }
}

// The timer column differs for a crashed game: it keeps ticking while minimised, whereas a playing
// game is paused and its timer stops.
TEST_F(FormMain, MinimiseCaptionPausesOnlyAPlayingGame) {
  struct TCase {
    TGameState before, after;
    bool ticking;
  } cases[] = {{gsReady, gsReady, false},
               {gsPlaying, gsPaused, false},
               {gsPaused, gsPaused, false},
               {gsCrashed, gsCrashed, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.before);
    Reach(c.before);
    Click(Form.LMinimize);
    EXPECT_TRUE(Form.isMinimized());
    EXPECT_EQ(Form.FState, c.after);
    EXPECT_EQ(Form.Timer->isActive(), c.ticking);
    Form.showNormal();
    RunPostedEvents();
    EXPECT_FALSE(Form.isMinimized());
    EXPECT_EQ(Form.FState, c.after);  // restoring resumes nothing
    EXPECT_EQ(Form.LState->Caption().toStdString(), TGame::StatusText(c.after));
    BackToReady();
  }
}

TEST_F(FormMain, StatusBarDragsTheWindowWithAnyButton) {
  const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
  for (Qt::MouseButton button : buttons) {
    SCOPED_TRACE(button);
    Form.move(100, 80);
    RunPostedEvents();
    const QPoint start = Form.pos();
    // A bare spot of the bar, between the score and the centred status caption. It is kept in
    // screen coordinates because the window moves during the drag; each later event maps it back
    // to the panel's current place.
    const QPoint press = Form.Panel->mapToGlobal(QPoint(200, 16));
    QTest::mousePress(Form.Panel, button, Qt::NoModifier, Form.Panel->mapFromGlobal(press));
    EXPECT_TRUE(Form.FDragging);
    QTest::mouseMove(Form.Panel, Form.Panel->mapFromGlobal(press + QPoint(30, 20)));
    EXPECT_EQ(Form.pos(), start + QPoint(30, 20));
    // The pointer keeps its screen position while the window follows it.
    QTest::mouseMove(Form.Panel, Form.Panel->mapFromGlobal(press + QPoint(-10, 45)));
    // Offsets count from the press, not from the previous move: after (30, 20) the window goes to
    // start + (-10, 45), not to start + (20, 65).
    EXPECT_EQ(Form.pos(), start + QPoint(-10, 45));
    QTest::mouseRelease(Form.Panel, button, Qt::NoModifier,
                        Form.Panel->mapFromGlobal(press + QPoint(-10, 45)));
    EXPECT_FALSE(Form.FDragging);
    QTest::mouseMove(Form.Panel, QPoint(300, 10));
    EXPECT_EQ(Form.pos(), start + QPoint(-10, 45));  // no drag after the release
  }
}

TEST_F(FormMain, PressOnACaptionDoesNotDrag) {
  Form.move(100, 80);
  RunPostedEvents();
  const QPoint start = Form.pos();
  // Qt passes a mouse press that a widget ignores on to its parent, here the panel, so the label
  // has to keep this one for itself.
  QTest::mousePress(Form.LState, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseMove(Form.LState, QPoint(40, 20));
  QTest::mouseRelease(Form.LState, Qt::LeftButton, Qt::NoModifier, QPoint(40, 20));
  EXPECT_FALSE(Form.FDragging);
  EXPECT_EQ(Form.pos(), start);
}

TEST_F(FormMain, TimerTicksEvery50MsOnlyWhileAGameRuns) {
  EXPECT_EQ(Form.Timer->interval(), 50);
  EXPECT_EQ(Form.Timer->timerType(), Qt::PreciseTimer);
  for (TGameState state : AllStates) {
    SCOPED_TRACE(state);
    Reach(state);
    EXPECT_EQ(Form.Timer->isActive(), state == gsPlaying || state == gsCrashed);
    BackToReady();
  }
  // The real timer drives the game.
  Form.FormKeyDown(vkSpace);
  Form.FAccX = 1;
  // About five ticks fit into 260 ms, but the next check asks for three only, which leaves room
  // for a slow machine. With an acceleration of 1 the speeds are 1, 2 and 3, taking the point from
  // 396 to at least 402.
  QTest::qWait(260);
  EXPECT_GE(Form.FX, 396 + 1 + 2 + 3);
  Form.FormKeyDown(vkEscape);
}

TEST_F(FormMain, KeysReachTheGameThroughTheWindow) {
  Key(Qt::Key_Space);
  EXPECT_EQ(Form.FState, gsPlaying);
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  EXPECT_EQ(Form.FAccX, 1);
  EXPECT_EQ(Form.FAccY, 2);
  // Held keys: every auto-repeated press counts, up to the limit.
  for (int i = 0; i < 10; ++i) {
    // The last argument marks the press as an auto-repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&Form, &repeat);
  }
  // Starting from 1, ten presses would give -9; the limit holds the value at -6.
  EXPECT_EQ(Form.FAccX, -6);
  Key(Qt::Key_Tab);  // nothing to move the focus to, and no action
  EXPECT_EQ(Form.FState, gsPlaying);
  Key(Qt::Key_Escape);
  EXPECT_EQ(Form.FState, gsPaused);
  const bool sound = Form.FSound;
  Key(Qt::Key_F2);
  EXPECT_NE(Form.FSound, sound);
  Key(Qt::Key_Escape);
  EXPECT_EQ(Form.FState, gsReady);
  // Back on the title, F1 and Esc have other effects than in a game, and the record must show them
  // in this order.
  Form.TakeCalls();
  Key(Qt::Key_F1);
  Key(Qt::Key_Escape);
  EXPECT_EQ(Form.TakeCalls(), (std::vector<std::string>{"help", "end program"}));
}

TEST_F(FormMain, FieldMouseSteersInFieldCoordinates) {
  // The cursor has to be placed before the game starts, because the start takes its position as
  // the point from which later moves are measured.
  QCursor::setPos(Form.Field->mapToGlobal(QPoint(100, 100)));
  Form.FormKeyDown(vkSpace);
  EXPECT_EQ(Form.FMouseX, 100);
  EXPECT_EQ(Form.FMouseY, 100);
  QMouseEvent move(QEvent::MouseMove, QPointF(110, 102), Form.Field->mapToGlobal(QPointF(110, 102)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Form.Field, &move);
  EXPECT_EQ(Form.FMouseX, 110);
  EXPECT_EQ(Form.FMouseY, 102);
  // From (100, 100) to (110, 102), the 10 pixels to the right give one step of acceleration and
  // the 2 pixels down give none, though both coordinates are remembered.
  EXPECT_EQ(Form.FAccX, 1);
  EXPECT_EQ(Form.FAccY, 0);
  BackToReady();
}

TEST_F(FormMain, CursorOutsideTheFieldGivesOutsideCoordinates) {
  QCursor::setPos(Form.Field->mapToGlobal(QPoint(-50, -20)));
  // The coordinates are not clamped to the field: left of it and above it they turn negative.
  EXPECT_EQ(Form.CursorInField(), (TPoint{-50, -20}));
}

TEST_F(FormMain, AnyButtonReleasedOnTheFieldActs) {
  const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
  // One click per entry, starting from the title: the first starts the game, the second pauses it
  // and the third resumes it.
  const TGameState cycle[] = {gsPlaying, gsPaused, gsPlaying};
  for (Qt::MouseButton button : buttons) {
    SCOPED_TRACE(button);
    for (TGameState expected : cycle) {
      QTest::mouseClick(Form.Field, button, Qt::NoModifier, QPoint(400, 300));
      EXPECT_EQ(Form.FState, expected);
    }
    BackToReady();
  }
}

TEST_F(FormMain, ClosingTheWindowEndsTheProgram) {
  Form.TakeCalls();
  Form.close();
  EXPECT_EQ(Form.TakeCalls(), std::vector<std::string>{"end program"});
}

// Before the program hands over the windows the captions open (and after it
// takes them back at shutdown), a click on a caption opens nothing.
TEST(FormMainOpeners, CaptionsOpenNothingBeforeTheirWindowsAreHandedOver) {
  // The plain form, not the recording one, so a click runs the window's own way of opening.
  TFormMain form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (TKvLabel* caption : {form.LScore, form.LState, form.LAbout, form.LHelp}) {
    QTest::mouseClick(caption, Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
    EXPECT_EQ(form.FState, gsReady);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST(FormMainExit, ExitCaptionEndsTheEventLoop) {
  TFormMain form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Queued so that the click comes when exec() is already running; an exit requested before the
  // loop starts would have no effect on it.
  QTimer::singleShot(0, &form, [&] { QTest::mouseClick(form.LExit, Qt::LeftButton); });
  QTimer failsafe;
  failsafe.setSingleShot(true);
  bool timedOut = false;
  // Ends the loop with 1 if the click did not, so a failure shows up as a wrong exit code and a
  // set flag instead of a hang.
  QObject::connect(&failsafe, &QTimer::timeout, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  failsafe.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(timedOut);
}

// Counts the paints of a widget and runs a check before each.
class TAtPaint : public QObject {
 public:
  TAtPaint(QWidget* widget, std::function<void()> check) : FCheck(std::move(check)) {
    // The widget does not own the filter. Qt drops a destroyed filter object by itself, so this
    // one may go before the widget.
    widget->installEventFilter(this);
  }
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      // An event filter is called before the widget gets the event, so the check sees the state
      // from which the widget is about to paint.
      ++Paints;
      FCheck();
    }
    // Returning true would swallow the event, and the widget would never paint.
    return false;
  }

 private:
  std::function<void()> FCheck;
};

// Shown the first time, the window is whole before anything of it paints,
// so the desktop, which may paint it while it maps it, never shows a part:
// the title is on the field and the status caption measured and centred.
TEST(FormMainFirstShowing, ReadiesCaptionsAndTitleBeforeItPaints) {
  TRecordingFormMain form;
  bool firstFrameShown = false;
  QObject::connect(&form, &TFormMain::FirstFrameShown, [&] { firstFrameShown = true; });
  // Samples one pixel that the title covers in white, read from the field's own canvas and not
  // from the screen.
  const auto titleDrawn = [&] { return form.Field->Canvas().Image().pixel(100, 250) == qRgb(255, 255, 255); };
  const auto statusCentred = [&] {
    // The width check rules out a label not measured yet, whose x could match the formula all the
    // same.
    return form.LState->width() > 1 && form.LState->x() == (792 - form.LState->width()) / 2;
  };
  // Both filters are installed before show(), so a paint that happens inside it is checked too.
  TAtPaint fieldPaint(form.Field, [&] { EXPECT_TRUE(titleDrawn()); });
  TAtPaint captionPaint(form.LState, [&] { EXPECT_TRUE(statusCentred()); });
  form.show();
  EXPECT_TRUE(titleDrawn());  // before any event
  EXPECT_TRUE(statusCentred());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstFrameShown; }, 5000));
  // Without these counts the test could pass although no paint, and so no check, ever happened.
  EXPECT_GE(fieldPaint.Paints, 1);
  EXPECT_GE(captionPaint.Paints, 1);
}

TEST(KeyMap, GivesTheGameItsVirtualKeyCodes) {
  // The modifiers matter for digits: 7 on the main row gives its character code, while 5 on the
  // keypad gives 101. Arrows keep their code with the keypad modifier, Shift leaves 'Z' as it is,
  // and keys without a code give 0.
  struct TCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    std::int32_t vk;
  } cases[] = {
      {Qt::Key_Escape, Qt::NoModifier, vkEscape}, {Qt::Key_Space, Qt::NoModifier, vkSpace},
      {Qt::Key_Left, Qt::NoModifier, vkLeft},     {Qt::Key_Up, Qt::NoModifier, vkUp},
      {Qt::Key_Right, Qt::NoModifier, vkRight},   {Qt::Key_Down, Qt::NoModifier, vkDown},
      {Qt::Key_F1, Qt::NoModifier, vkF1},         {Qt::Key_F2, Qt::NoModifier, vkF2},
      {Qt::Key_F12, Qt::NoModifier, 123},         {Qt::Key_A, Qt::NoModifier, 'A'},
      {Qt::Key_Z, Qt::ShiftModifier, 'Z'},        {Qt::Key_7, Qt::NoModifier, '7'},
      {Qt::Key_Return, Qt::NoModifier, 13},       {Qt::Key_Tab, Qt::NoModifier, 9},
      {Qt::Key_Left, Qt::KeypadModifier, vkLeft}, {Qt::Key_5, Qt::KeypadModifier, 101},
      {Qt::Key_Space, Qt::ControlModifier, vkSpace}, {Qt::Key_Shift, Qt::ShiftModifier, 16},
      {Qt::Key_unknown, Qt::NoModifier, 0},       {Qt::Key_Adiaeresis, Qt::NoModifier, 0},
      {Qt::Key_VolumeUp, Qt::NoModifier, 0},
  };
  for (const TCase& c : cases) EXPECT_EQ(VirtualKeyOf(c.qtKey, c.modifiers), c.vk) << c.qtKey;
}

}  // namespace
