// What the play field shows: the start marker, the trail, the crash rings,
// and when the field is erased.

#include "FormMainRecorder.h"

#include "core/Keys.h"
#include "widgets/Panel.h"
#include "widgets/Shape.h"

#include <QBackingStore>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

constexpr QRgb Black = 0x000000;
constexpr QRgb Lime = RgbOf(clLime);
constexpr QRgb Red = RgbOf(clRed);
constexpr QRgb Navy = RgbOf(clNavy);

class FieldPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.FLevel = lvMedium;
    Form.FLineColor = clLime;
    Form.FCycleColors = false;
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    RunPostedEvents();
  }

  // Starts a game on the Custom level with room for big steps.
  void StartCustom(std::int32_t velocity, std::int32_t acceleration) {
    CustomVelocity = velocity;
    CustomAcceleration = acceleration;
    Form.FLevel = lvCustom;
    Form.FormKeyDown(vkSpace);
    RunPostedEvents();
  }

  // One segment straight down from the centre to (396, 469), below the
  // title's frame.
  void DrawTrailBelowTheFrame() {
    StartCustom(200, 200);
    Form.FAccY = 200;
    Tick();
    ASSERT_EQ(At(396, 465), Lime);
  }

  void EndTheGame() {
    Form.FormKeyDown(vkEscape);  // pause, then end
    Form.FormKeyDown(vkEscape);
    RunPostedEvents();
    ASSERT_EQ(Form.FState, gsReady);
  }

  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      Form.TimerTimer();
      RunPostedEvents();
    }
  }

  QRgb At(int x, int y) const { return Screen.Pixel(x, y); }

  int CountOf(QRgb colour) const {
    int n = 0;
    for (int y = 0; y < Screen.Image.height(); ++y)
      for (int x = 0; x < Screen.Image.width(); ++x) n += At(x, y) == colour;
    return n;
  }

  TRecordingFormMain Form;
  TFieldScreen Screen{*Form.Field};
};

TEST_F(FieldPaint, StartShowsOnlyTheMarkerAtTheCentre) {
  Form.FormKeyDown(vkSpace);
  RunPostedEvents();
  // A ring of radius 3, 3 pixels wide, filled with the window colour.
  EXPECT_EQ(At(396 + 3, 269), Lime);
  EXPECT_EQ(At(396 - 3, 269), Lime);
  EXPECT_EQ(At(396, 269 - 3), Lime);
  EXPECT_EQ(At(396, 269 + 3), Lime);
  EXPECT_EQ(At(396, 269), Black);
  EXPECT_EQ(Form.Field->Canvas().PenPos, (TPoint{396, 269}));  // the trail starts in its centre
  // Nothing else on the whole field: the title and what was there are gone.
  int outside = 0;
  for (int y = 0; y < 539; ++y)
    for (int x = 0; x < 792; ++x)
      if ((std::abs(x - 396) > 6 || std::abs(y - 269) > 6) && At(x, y) != Black) ++outside;
  EXPECT_EQ(outside, 0);
}

TEST_F(FieldPaint, TitleShowsFromTheStart) {
  EXPECT_EQ(At(100, 250), RgbOf(clWhite));  // the frame's left side
  EXPECT_EQ(At(700, 250), RgbOf(clWhite));
  EXPECT_EQ(At(396, 350), Black);  // an empty place inside the frame
  EXPECT_EQ(At(50, 500), Black);   // outside it
  // Painted again over itself, the title stays the same picture.
  const QImage first = Screen.Image;
  Form.RepaintWindow();
  RunPostedEvents();
  Form.RepaintField();
  RunPostedEvents();
  EXPECT_EQ(Screen.Image, first);
}

TEST_F(FieldPaint, TitleAfterAGameClearsItsFrameAndKeepsTheTrailAround) {
  DrawTrailBelowTheFrame();  // through the frame's inside and below it
  ASSERT_EQ(At(396, 350), Lime);
  EndTheGame();
  EXPECT_EQ(At(396, 350), Black);  // inside the frame: cleared
  EXPECT_EQ(At(396, 465), Lime);   // below the frame: the trail stays
  EXPECT_EQ(At(100, 250), RgbOf(clWhite));
  // The trail is 3 pixels wide again in the next game, after the title's wide pen.
  StartCustom(100, 20);
  Form.FAccX = 20;
  Tick();
  EXPECT_EQ(At(406, 270), Lime);
  EXPECT_EQ(At(406, 272), Black);
}

TEST_F(FieldPaint, RestoringOnTheTitleDrawsItCompleteOnAnErasedField) {
  DrawTrailBelowTheFrame();
  EndTheGame();
  ASSERT_EQ(At(396, 465), Lime);
  Form.showMinimized();
  RunPostedEvents();
  Form.showNormal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  RunPostedEvents();
  EXPECT_EQ(At(396, 465), Black);
  EXPECT_EQ(At(100, 250), RgbOf(clWhite));
}

TEST_F(FieldPaint, StandingStillDrawsNothing) {
  Form.FormKeyDown(vkSpace);
  RunPostedEvents();
  const QImage before = Screen.Image;
  Tick(5);
  EXPECT_EQ(Screen.Image, before);
}

TEST_F(FieldPaint, EachTickDrawsAThreePixelSegmentInTheTrailColour) {
  struct TCase {
    bool cycle;
  } cases[] = {{false}, {true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.cycle ? "cycling" : "steady");
    Form.FCycleColors = c.cycle;
    StartCustom(100, 20);
    Form.FAccX = 20;  // one tick to (416, 269)
    Tick();
    const QRgb trail = RgbOf(Form.FPenColor);
    for (int x = 402; x <= 412; x += 5) {
      EXPECT_EQ(At(x, 268), trail) << x;
      EXPECT_EQ(At(x, 269), trail) << x;
      EXPECT_EQ(At(x, 270), trail) << x;
      EXPECT_EQ(At(x, 266), Black) << x;
      EXPECT_EQ(At(x, 272), Black) << x;
    }
    // The next segment keeps its own colour; the first keeps its one.
    Form.FAccX = 0;
    Form.FAccY = 20;  // to (436, 289)
    Tick();
    EXPECT_EQ(At(426, 279), RgbOf(Form.FPenColor));
    EXPECT_EQ(At(407, 269), trail);
    EndTheGame();
  }
}

TEST_F(FieldPaint, TicksBeforeOnePaintGiveOneStraightSegment) {
  StartCustom(100, 40);
  Form.FAccX = 40;
  Form.TimerTimer();  // to (436, 269)
  Form.FAccX = 0;
  Form.FAccY = 40;
  Form.TimerTimer();  // to (476, 309)
  RunPostedEvents();
  EXPECT_EQ(At(436, 289), Lime);   // on the straight line
  EXPECT_EQ(At(436, 269), Black);  // the position in between is not drawn
  EXPECT_EQ(At(456, 289), Black);
  EXPECT_EQ(At(476, 309), Lime);
}

TEST_F(FieldPaint, OnlyWhatATickDrewIsPutOnScreen) {
  StartCustom(100, 10);
  Form.FAccX = 10;
  Tick(3);
  Screen.TakePainted();
  Tick();  // from (456, 269) to (496, 269)
  const QRect painted = Screen.TakePainted().boundingRect();
  EXPECT_TRUE(painted.contains(QPoint(456, 269)));
  EXPECT_TRUE(painted.contains(QPoint(496, 269)));
  EXPECT_LT(painted.width(), 60);
  EXPECT_LT(painted.height(), 20);
}

TEST_F(FieldPaint, SegmentLeavingTheFieldIsDrawnToItsEdge) {
  StartCustom(100, 100);
  Form.FAccX = 100;
  Tick(3);  // 496, 696 (the velocity clamped to 100), then 896: crashed
  ASSERT_EQ(Form.FState, gsCrashed);
  ASSERT_EQ(Form.FX, 896);
  for (int x = 700; x < 792; x += 10) EXPECT_EQ(At(x, 269), Lime) << x;
  EXPECT_EQ(At(791, 269), Lime);
}

TEST_F(FieldPaint, CrashRingsAreOutlinesOverTheTrail) {
  StartCustom(100, 100);
  Form.FAccX = 100;
  Tick(3);  // crashed at (896, 269)
  ASSERT_EQ(Form.FState, gsCrashed);
  Form.FPenColor = clRed;
  Form.FRadius = 299;
  Tick();  // one ring of radius 300: it crosses the trail at x = 596
  EXPECT_EQ(Form.FRadius, 300);
  EXPECT_EQ(At(596, 269), Red);
  EXPECT_EQ(At(700, 269), Lime);  // inside the ring the trail stays
  EXPECT_EQ(At(550, 269), Lime);  // and outside it
  EXPECT_EQ(At(700, 200), Black);
  // On the ring, above the trail: x = 896 - sqrt(300^2 - 150^2).
  const int x = 896 - static_cast<int>(std::lround(std::sqrt(300.0 * 300 - 150.0 * 150)));
  EXPECT_EQ(At(x, 269 - 150), Red);
  EXPECT_EQ(At(x - 4, 269 - 150), Black);  // 3 pixels wide
  EXPECT_EQ(At(x + 4, 269 - 150), Black);
}

int Area(const QRegion& region) {
  int area = 0;
  for (const QRect& r : region) area += r.width() * r.height();
  return area;
}

TEST_F(FieldPaint, CrashTickPutsOnScreenItsArcNotTheRingsBox) {
  StartCustom(100, 100);
  Form.FAccX = 100;
  Tick(3);  // crashed at (896, 269)
  ASSERT_EQ(Form.FState, gsCrashed);
  for (const std::int32_t radius : {300, 500, 800}) {
    SCOPED_TRACE(radius);
    Form.FRadius = radius - 1;
    Form.FPenColor = clRed;
    Screen.TakePainted();
    const QImage before = Form.Field->Canvas().Image();
    Tick();
    const QImage& after = Form.Field->Canvas().Image();
    const QRegion painted = Screen.TakePainted();
    int changed = 0, missed = 0;
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x)
        if (before.pixel(x, y) != after.pixel(x, y)) {
          ++changed;
          missed += !painted.contains(QPoint(x, y));
        }
    EXPECT_GT(changed, 500);
    EXPECT_EQ(missed, 0);
    const QRect box = QRect(896 - radius, 269 - radius, 2 * radius, 2 * radius) & Form.Field->rect();
    EXPECT_LT(Area(painted), box.width() * box.height() / 2);
  }
}

// The window's buffer holds what the canvas holds after every paint, however
// the rings' bands overlap.
class FieldBuffer : public FieldPaint {
 protected:
  // Field pixels where the window's buffer differs from the canvas.
  int Differences() {
    auto* buffer = dynamic_cast<QImage*>(Form.backingStore()->paintDevice());
    if (!buffer) {
      ADD_FAILURE() << "the window's buffer is no image";
      return -1;
    }
    const QImage& canvas = Form.Field->Canvas().Image();
    const QPoint at = Form.Field->mapTo(&Form, QPoint(0, 0)) * buffer->devicePixelRatio();
    int differences = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x)
        differences += (buffer->pixel(at.x() + x, at.y() + y) & 0xFFFFFF) != (canvas.pixel(x, y) & 0xFFFFFF);
    return differences;
  }

  void Crash() {
    StartCustom(100, 100);
    Form.FAccX = 100;
    Tick(3);  // crashed at (896, 269)
    ASSERT_EQ(Form.FState, gsCrashed);
  }

  // A crash tick drawn into the canvas, not yet painted on the window.
  void DrawCrashTick(std::int32_t radius, TColor color) {
    Form.FRadius = radius - 1;
    Form.FPenColor = color;
    Form.TimerTimer();
    QCoreApplication::sendPostedEvents(&Form, QEvent::MetaCall);
  }
};

TEST_F(FieldBuffer, HoldsTheCanvasAfterEveryCrashTick) {
  Crash();
  const std::array<TColor, 3> colors{clRed, clYellow, clAqua};
  for (std::int32_t radius = 16, i = 0; radius < 700; radius += 23, ++i) {
    SCOPED_TRACE(radius);
    DrawCrashTick(radius, colors[i % 3]);
    RunPostedEvents();
    ASSERT_EQ(Differences(), 0);
  }
}

TEST_F(FieldBuffer, HoldsTheCanvasWhenTicksOverlapBeforeAPaint) {
  Crash();
  // Crossing rings in other colours, and a trail colour change, all in one paint.
  DrawCrashTick(300, clRed);
  DrawCrashTick(301, clYellow);
  DrawCrashTick(340, clAqua);
  Form.Field->Canvas().PenColor = clWhite;
  Form.Field->Canvas().MoveTo(500, 0);
  Form.Field->Canvas().LineTo(600, 538);
  Form.Field->ShowDirty();
  RunPostedEvents();
  EXPECT_EQ(Differences(), 0);
  // A paint of the whole field, Qt's own, takes everything again.
  DrawCrashTick(360, clRed);
  Form.Field->repaint();
  RunPostedEvents();
  EXPECT_EQ(Differences(), 0);
}

// Not every platform hands a paint the last frame: Wayland's buffers take
// turns, and what is to be painted starts out transparent. A paint onto
// such a buffer must leave every pixel asked for as the canvas holds it,
// opaque, the ring's bands included.
TEST_F(FieldBuffer, PaintOntoAClearedBufferTakesEveryPixelFromTheCanvas) {
  Crash();
  DrawCrashTick(200, clRed);  // its paint still to come
  const QImage& canvas = Form.Field->Canvas().Image();
  QImage cleared(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  cleared.setDevicePixelRatio(canvas.devicePixelRatio());
  cleared.fill(Qt::transparent);
  // Nearly all of the field: a paint of the window, not Qt's own paint of
  // the whole field.
  const QRegion asked = QRegion(Form.Field->rect()) - QRegion(0, 0, 1, 1);
  Form.Field->render(&cleared, QPoint(), asked, QWidget::DrawChildren);
  int wrong = 0;
  for (const QRect& r : asked)
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) wrong += cleared.pixel(x, y) != canvas.pixel(x, y);
  EXPECT_EQ(wrong, 0);
}

// The separator under the status bar is drawn again when the window was
// erased or recoloured, never by the ticks.
TEST_F(FieldPaint, SeparatorIsRepaintedOnlyAfterAnEraseOrANewColour) {
  struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      Paints += event->type() == QEvent::Paint;
      return false;
    }
  } counter;
  Form.Shape1->installEventFilter(&counter);
  const auto paints = [&](const std::function<void()>& action) {
    RunPostedEvents();
    counter.Paints = 0;
    action();
    RunPostedEvents();
    return counter.Paints;
  };
  EXPECT_GT(paints([&] { StartCustom(100, 100); }), 0) << "start of a game";
  Form.FAccX = 50;
  EXPECT_EQ(paints([&] { Tick(5); }), 0) << "ticks of play";
  ASSERT_EQ(Form.FState, gsCrashed);
  Form.FRadius = 400;
  EXPECT_EQ(paints([&] { Tick(5); }), 0) << "crash ticks";
  EXPECT_GT(paints([&] { Form.SetColor(clNavy); }), 0) << "window colour";
  EndTheGame();
  EXPECT_GT(paints([&] { Form.LStateClick(); }), 0) << "settings dialog";
  Form.Shape1->removeEventFilter(&counter);
}

TEST_F(FieldPaint, HugeRingFarOutsideDrawsNothing) {
  StartCustom(100, 100);
  Form.FAccX = 100;
  Tick(3);
  const QImage before = Screen.Image;
  Form.FRadius = 2'000'000'000;
  Tick(3);
  EXPECT_EQ(Form.FRadius, 2'000'000'003);
  EXPECT_EQ(Screen.Image, before);
}

TEST_F(FieldPaint, PausedFieldIsNeverDrawnOn) {
  StartCustom(100, 20);
  Form.FAccX = 20;
  Tick();
  Form.FormKeyDown(vkEscape);
  ASSERT_EQ(Form.FState, gsPaused);
  RunPostedEvents();
  const QImage before = Screen.Image;
  Form.FX = 700;  // a paint now would draw a segment to here
  Form.SetColor(Form.Color());
  RunPostedEvents();
  EXPECT_EQ(Screen.Image, before);
}

TEST_F(FieldPaint, RestoringAfterMinimisingErasesTheField) {
  StartCustom(100, 20);
  Form.FAccX = 20;
  Tick();
  ASSERT_EQ(At(406, 269), Lime);
  Form.showMinimized();
  RunPostedEvents();
  ASSERT_EQ(Form.FState, gsPaused);
  Form.showNormal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  RunPostedEvents();
  EXPECT_EQ(CountOf(Black), 792 * 539);  // paused: nothing drawn after the erase
  // Resumed, the trail goes on from the point on the empty field.
  Form.FormKeyDown(vkRight);
  Tick();
  EXPECT_EQ(At(426, 269), Lime);
  EXPECT_EQ(At(406, 269), Black);
}

TEST_F(FieldPaint, ColourChangeWithTheOpaqueStyleOnDoesNotErase) {
  StartCustom(100, 20);
  Form.FAccX = 20;
  Tick();
  Form.SetColor(clNavy);
  RunPostedEvents();
  EXPECT_EQ(At(406, 269), Lime);
  EXPECT_EQ(At(100, 100), Black);
  EXPECT_EQ(Form.Panel->grab().toImage().pixel(300, 10) & 0xFFFFFF, Navy);
}

TEST_F(FieldPaint, SettingsDialogErasesTheWholeWindowInItsColour) {
  struct TCase {
    const char* name;
    TColor colourFromDialog;  // -1: the dialog changes nothing
  } cases[] = {{"cancelled", -1}, {"new colour", clNavy}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Form.SetColor(clBlack);
    DrawTrailBelowTheFrame();
    EndTheGame();
    ASSERT_EQ(At(396, 465), Lime);
    bool erasesWhileOpen = false;
    Form.OnSettings = [&] {
      if (c.colourFromDialog >= 0) Form.SetColor(c.colourFromDialog);
      RunPostedEvents();  // the dialog's own event loop
      erasesWhileOpen = c.colourFromDialog < 0 || At(396, 465) == RgbOf(c.colourFromDialog);
    };
    Form.LStateClick();
    EXPECT_TRUE(Form.Opaque());
    RunPostedEvents();
    EXPECT_TRUE(erasesWhileOpen);
    const QRgb background = c.colourFromDialog < 0 ? Black : RgbOf(c.colourFromDialog);
    EXPECT_EQ(At(396, 465), background);
    EXPECT_EQ(At(5, 5), background);
    EXPECT_EQ(At(791, 538), background);
    EXPECT_EQ(Form.Panel->grab().toImage().pixel(300, 10) & 0xFFFFFF, background);
    EXPECT_EQ(Form.TakeCalls(), std::vector<std::string>{"settings"});
  }
}

TEST_F(FieldPaint, CanvasIsInDevicePixels) {
  const QImage& image = Form.Field->Canvas().Image();
  const qreal ratio = Form.Field->devicePixelRatioF();
  EXPECT_EQ(image.devicePixelRatio(), ratio);
  EXPECT_EQ(image.size(), QSize(qRound(792 * ratio), qRound(539 * ratio)));
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
}

}  // namespace
