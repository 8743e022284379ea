#pragma once
// A main window whose modal windows and end of program are written down
// instead of run, and a copy of what its play field has put on screen.

#include "core/ColorCycle.h"
#include "core/Levels.h"
#include "ui/Field.h"
#include "ui/fMain.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <functional>
#include <string>
#include <vector>

// Stands in for the high-score window: writes down that it was shown.
class TRecordingHiscoreHost : public THiscoreEntryHost {
 public:
  explicit TRecordingHiscoreHost(std::vector<std::string>& calls) : FCalls(calls) {}
  void SelectTable(THiscoreTable* table) override { FTable = table; }
  THiscoreTable* CurrentTable() override { return FTable; }
  bool AskName(std::string&) override { return false; }
  void ShowHiscores() override { FCalls.push_back("hiscores"); }

 private:
  std::vector<std::string>& FCalls;
  THiscoreTable* FTable = nullptr;
};

// The windows the captions open are handed over as the program hands them.
class TRecordingFormMain : public TFormMain {
 public:
  TRecordingFormMain() {
    CustomVelocity = DefaultCustomVelocity;
    CustomAcceleration = DefaultCustomAcceleration;
    ColorStep = InitialColorStep;
    SetOpeners({.Settings =
                    [this] {
                      Calls.push_back("settings");
                      if (OnSettings) OnSettings();
                    },
                .Hiscores = &FHiscores,
                .About = [this] { Calls.push_back("about"); },
                .Help = [this] { Calls.push_back("help"); }});
  }
  ~TRecordingFormMain() override {
    CustomVelocity = DefaultCustomVelocity;
    CustomAcceleration = DefaultCustomAcceleration;
    ColorStep = InitialColorStep;
  }

  std::vector<std::string> Calls;
  std::function<void()> OnSettings;  // runs "inside" the settings dialog

  std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls;
    calls.swap(Calls);
    return calls;
  }

  // The host operations the tests drive directly.
  using TFormMain::CursorInField;
  using TFormMain::RepaintField;
  using TFormMain::RepaintWindow;

 protected:
  void EndProgram() override { Calls.push_back("end program"); }
  void HiscoreEntry() override { Calls.push_back("hiscore entry"); }

 private:
  TRecordingHiscoreHost FHiscores{Calls};
};

// Runs everything the event loop has queued: the paint pass and the screen
// updates it asks for. Timers do not fire here, so ticks happen only where
// a test calls TimerTimer.
inline void RunPostedEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
}

// What the field has shown on screen: every paint event of the field copies
// its rectangles out of the canvas, as the field's own paint does.
class TFieldScreen : public QObject {
 public:
  explicit TFieldScreen(TField& field)
      : Image(field.size(), QImage::Format_RGB32), FField(field) {
    Image.fill(Qt::magenta);  // never painted
    field.installEventFilter(this);
  }
  ~TFieldScreen() override { FField.removeEventFilter(this); }

  QImage Image;
  QRegion Painted;  // since the last TakePainted

  QRegion TakePainted() {
    QRegion painted = Painted;
    Painted = QRegion();
    return painted;
  }

  QRgb Pixel(int x, int y) const { return Image.pixel(x, y) & 0xFFFFFF; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &FField && event->type() == QEvent::Paint) {
      const QRegion region = static_cast<QPaintEvent*>(event)->region();
      Painted += region;
      const QImage& canvas = FField.Canvas().Image();
      const qreal ratio = canvas.devicePixelRatio();
      QPainter painter(&Image);
      for (const QRect& r : region)
        painter.drawImage(QRectF(r), canvas,
                          QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
    return false;
  }

 private:
  TField& FField;
};

// 0xRRGGBB of a TColor, as QImage::pixel gives it.
constexpr QRgb RgbOf(TColor c) {
  return (QRgb{RedOf(c)} << 16) | (QRgb{GreenOf(c)} << 8) | BlueOf(c);
}
