#include "ui/fMain.h"

#include "core/Hiscores.h"
#include "core/SafeMath.h"
#include "paint/Title.h"
#include "tone/Tone.h"
#include "ui/Field.h"
#include "ui/KeyMap.h"
#include "widgets/Panel.h"
#include "widgets/Shape.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

TFormMain* FormMain = nullptr;

namespace {

constexpr int TickMilliseconds = 50;
constexpr TColor CaptionColor = clYellow;

struct TCaptionPlace {
  TKvLabel* TFormMain::*Label;
  const char* Caption;
  int Left;
};

constexpr TCaptionPlace CaptionPlaces[] = {
    {&TFormMain::LScore, "0", 8},     {&TFormMain::LState, QT_TRANSLATE_NOOP("TFormMain", "READY"), 361},
    {&TFormMain::LAbout, "A", 722},   {&TFormMain::LHelp, "?", 738},
    {&TFormMain::LMinimize, "_", 754}, {&TFormMain::LExit, "X", 770},
};
constexpr int CaptionTop = 4;

// The other status texts the rules show, for the translations.
[[maybe_unused]] constexpr const char* StatusTexts[] = {QT_TRANSLATE_NOOP("TFormMain", "PLAYING"),
                                                        QT_TRANSLATE_NOOP("TFormMain", "PAUSE")};

// A window of its own to assistive tools, not a plain surface.
QAccessibleInterface* MainWindowAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String("TFormMain") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

TFormMain::TFormMain(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  static const bool accessible = [] {
    QAccessible::installFactory(MainWindowAccessible);
    return true;
  }();
  (void)accessible;
  setWindowTitle(QStringLiteral("Vornask"));
  setFixedSize(ClientWidth, ClientHeight);
  FFont = QFont(QStringLiteral("Liberation Sans"));
  FFont.setPixelSize(19);
  FFont.setBold(true);
  setFont(FFont);
  setFocusPolicy(Qt::StrongFocus);

  Panel = new TPanel(this);
  Panel->setGeometry(0, 0, ClientWidth, PanelHeight);
  Shape1 = new TShape(this);
  Shape1->setGeometry(0, PanelHeight, ClientWidth, FieldTop - PanelHeight);
  Shape1->SetPenColor(CaptionColor);
  Field = new TField(QSize(ClientWidth, ClientHeight - FieldTop), this);
  Field->move(0, FieldTop);
  ClearWindow();  // the field starts in the window colour, even before its first paint

  for (const TCaptionPlace& place : CaptionPlaces) {
    auto* label = new TKvLabel(Panel);
    this->*place.Label = label;
    label->setFont(FFont);
    label->setCursor(Qt::PointingHandCursor);
    label->SetHotTrack(true);
    label->SetHotStyle(fsBold);
    label->SetShadowSize(1);
    label->SetHotColor(clRed);
    label->SetShadowColor(clWhite);
    label->SetFontColor(CaptionColor);
    label->SetAutoSize(true);
    label->SetTransparent(false);
    label->SetColor(FColor);
    label->move(place.Left, CaptionTop);
    label->SetCaption(QCoreApplication::translate("TFormMain", place.Caption));
  }
  // The underscore's bar falls between two rows of pixels, which antialiasing
  // would draw as one faint row; the other captions have strokes to spare.
  LMinimize->SetCrisp(true);
  // What the one-letter captions do, for assistive tools.
  LAbout->setAccessibleName(tr("About"));
  LHelp->setAccessibleName(tr("Help"));
  LMinimize->setAccessibleName(tr("Minimize"));
  LExit->setAccessibleName(tr("Quit"));
  LScore->setAccessibleName(tr("Score %1").arg(0));
  Field->setAccessibleName(tr("Play field"));
  DescribeState();
  CentreStatusCaption();  // 361 for the design's 70 pixels of "READY"
  SetColor(clBlack);

  connect(LScore, &TKvLabel::Click, this, &TFormMain::LScoreClick);
  connect(LState, &TKvLabel::Click, this, &TFormMain::LStateClick);
  connect(LAbout, &TKvLabel::Click, this, &TFormMain::LAboutClick);
  connect(LHelp, &TKvLabel::Click, this, &TFormMain::LHelpClick);
  connect(LMinimize, &TKvLabel::Click, this, &TFormMain::LMinimizeClick);
  connect(LExit, &TKvLabel::Click, this, &TFormMain::LExitClick);
  connect(Panel, &TPanel::MouseDown, this, &TFormMain::PanelMouseDown);
  connect(Panel, &TPanel::MouseMove, this, &TFormMain::PanelMouseMove);
  connect(Panel, &TPanel::MouseUp, this, &TFormMain::PanelMouseUp);
  connect(Field, &TField::MouseMove, this, [this](int x, int y) { FieldMouseMove(x, y); });
  connect(Field, &TField::MouseUp, this, [this] { FieldMouseUp(); });

  Timer = new QTimer(this);
  Timer->setInterval(TickMilliseconds);
  Timer->setTimerType(Qt::PreciseTimer);
  connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });

  FTone = new TTone(this);

  FormCreate();
}

TFormMain::~TFormMain() {
  // Closing the audio stream may run the event loop; let a pending paint
  // pass find the whole window, not a half-destroyed one.
  Timer->stop();
  delete FTone;
  FTone = nullptr;
  if (FormMain == this) FormMain = nullptr;
}

void TFormMain::SetColor(TColor color) {
  FColor = color;
  Panel->SetColor(color);
  for (const TCaptionPlace& place : CaptionPlaces) (this->*place.Label)->SetColor(color);
  Shape1->update();
  RepaintWindow();
}

void TFormMain::SetShape1PenColor(TColor color) { Shape1->SetPenColor(color); }

TColor TFormMain::Shape1PenColor() const { return Shape1->PenColor(); }

void TFormMain::SetOpaque(bool on) { FOpaque = on; }

void TFormMain::FormCreate() { SetOpaque(true); }

// --- The status bar ---------------------------------------------------------

void TFormMain::LScoreClick() {
  if (FState == gsReady) ShowHiscoresWindow();
}

void TFormMain::LStateClick() {
  if (FState != gsReady) return;
  // Off while the dialog is open, so an applied colour erases the whole
  // window, and for the repaint after it, which erases once more.
  SetOpaque(false);
  ShowSettingsDialog();
  RepaintWindow();
  SetOpaque(true);
}

void TFormMain::LAboutClick() {
  if (FState == gsReady) ShowAboutBox();
}

void TFormMain::LHelpClick() {
  if (FState == gsReady) ShowHelp();
}

void TFormMain::LMinimizeClick() { showMinimized(); }

void TFormMain::LExitClick() { EndProgram(); }

void TFormMain::SetOpeners(TOpeners openers) { FOpeners = std::move(openers); }

void TFormMain::ShowSettingsDialog() {
  if (FOpeners.Settings) FOpeners.Settings();
}

void TFormMain::ShowHiscoresWindow() {
  if (FOpeners.Hiscores) FOpeners.Hiscores->ShowHiscores();
}

void TFormMain::ShowAboutBox() {
  if (FOpeners.About) FOpeners.About();
}

// --- Dragging by the status bar ---------------------------------------------

void TFormMain::PanelMouseDown(const QPoint& globalPos) {
  FDragging = true;
  FDragX = globalPos.x();
  FDragY = globalPos.y();
}

void TFormMain::PanelMouseMove(const QPoint& globalPos) {
  if (!FDragging) return;
  // A Wayland client cannot place its window: the compositor moves it,
  // and takes over the rest of the drag.
  if (OnWayland() && windowHandle()) {
    FDragging = false;
    windowHandle()->startSystemMove();
    return;
  }
  move(x() + (globalPos.x() - FDragX), y() + (globalPos.y() - FDragY));
  FDragX = globalPos.x();
  FDragY = globalPos.y();
}

void TFormMain::PanelMouseUp() { FDragging = false; }

// --- Painting ---------------------------------------------------------------

void TFormMain::RequestPaint() {
  if (!FOpaque) FEraseField = true;  // every request erases the whole window
  if (FPaintPending) return;
  FPaintPending = true;
  QMetaObject::invokeMethod(this, &TFormMain::PaintPass, Qt::QueuedConnection);
}

void TFormMain::PlatformRepaint() {
  FEraseField = true;
  RequestPaint();
}

void TFormMain::PaintPass() {
  if (!FPaintPending) return;  // done already, ahead of its turn
  FPaintPending = false;
  TCanvas& canvas = Field->Canvas();
  canvas.BrushStyle = TBrushStyle::bsSolid;
  canvas.BrushColor = FColor;
  canvas.Font = FFont;
  canvas.FontColor = CaptionColor;
  if (FEraseField) {
    FEraseField = false;
    canvas.FillRect(Field->rect());
    // The erase covers the separator too; it is drawn again, and only then:
    // a crash tick repaints the window twenty times a second.
    Shape1->update();
  }
  FieldPaint();
  Field->ShowDirty();
  FPainted = true;
  FollowFirstFrame();
}

void TFormMain::FollowFirstFrame() {
  if (FFollowedFirstFrame || !FPainted || !windowHandle() || !windowHandle()->isExposed()) return;
  FFollowedFirstFrame = true;
  // Queued behind the paint just asked for (or being handled), so it comes after it.
  QMetaObject::invokeMethod(this, &TFormMain::FirstFrameShown, Qt::QueuedConnection);
}

void TFormMain::FieldPaint() {
  TCanvas& canvas = Field->Canvas();
  switch (FState) {
    case gsReady:
      DrawTitle();
      break;
    case gsPlaying:
      canvas.PenColor = FPenColor;
      canvas.LineTo(FX, FY);
      break;
    case gsPaused:
      break;
    case gsCrashed: {
      canvas.PenColor = FPenColor;
      canvas.BrushStyle = TBrushStyle::bsClear;
      canvas.LineTo(FX, FY);
      const std::int64_t x = FX, y = FY, r = FRadius;
      canvas.Ellipse(Saturate(x - r), Saturate(y - r), Saturate(x + r), Saturate(y + r));
      break;
    }
  }
}

void TFormMain::DrawTitle() { ::DrawTitle(Field->Canvas(), FFont); }

// --- Host operations --------------------------------------------------------

void TFormMain::ShowStatusText(const std::string& text) {
  LState->SetCaption(QCoreApplication::translate("TFormMain", text.c_str()));
  CentreStatusCaption();
  DescribeState();
}

void TFormMain::DescribeState() {
  QString state;
  switch (FState) {
    case gsReady: state = tr("Ready"); break;
    case gsPlaying: state = tr("Playing"); break;
    case gsPaused: state = tr("Paused"); break;
    case gsCrashed: state = tr("Crashed"); break;
  }
  Field->setAccessibleDescription(state);
  LState->setAccessibleName(tr("Status: %1").arg(state));
}

void TFormMain::CentreStatusCaption() { LState->move((width() - LState->width()) / 2, LState->y()); }

void TFormMain::ShowScore(std::int32_t score) {
  LScore->SetCaption(QString::number(score));
  LScore->setAccessibleName(tr("Score %1").arg(score));
}

void TFormMain::RepaintField() { RequestPaint(); }

void TFormMain::RepaintWindow() { RequestPaint(); }

void TFormMain::ClearWindow() {
  // The window's own fill: the field's brush stays as the last paint left it.
  TCanvas& canvas = Field->Canvas();
  const TBrushStyle style = canvas.BrushStyle;
  const TColor color = canvas.BrushColor;
  canvas.BrushStyle = TBrushStyle::bsSolid;
  canvas.BrushColor = FColor;
  canvas.FillRect(Field->rect());
  canvas.BrushStyle = style;
  canvas.BrushColor = color;
  Field->ShowDirty();
  Shape1->update();  // the window's fill covers the separator too
}

void TFormMain::DrawStartMarker() {
  TCanvas& canvas = Field->Canvas();
  canvas.PenColor = FPenColor;
  canvas.PenWidth = 3;
  canvas.Ellipse(FX - 3, FY - 3, FX + 3, FY + 3);
  canvas.MoveTo(FX, FY);
  Field->ShowDirty();
}

void TFormMain::TickOn() {
  // The audio library comes only with a game that sounds: loaded here, the
  // stream is open by the first tick's burst (F2 later loads it with its
  // first burst). Until then the game never holds the library's memory.
  if (FSound) FTone->Load();
  Timer->start();
}

void TFormMain::TickOff() { Timer->stop(); }

void TFormMain::Tone(std::int32_t hertz, std::int32_t milliseconds) {
  FTone->Play(hertz, milliseconds);
}

TSize TFormMain::FieldSize() { return {Field->width(), Field->height()}; }

TPoint TFormMain::CursorInField() {
  const QPoint p = Field->mapFromGlobal(QCursor::pos());
  return {p.x(), p.y()};
}

void TFormMain::ShowHelp() {
  if (FOpeners.Help) FOpeners.Help();
}

void TFormMain::EndProgram() {
  if (FEnding) return;
  FEnding = true;
  QCoreApplication::quit();
  FEnding = false;
}

void TFormMain::HiscoreEntry() {
  if (FOpeners.Hiscores) RunHiscoreEntry(FLevel, FScore, FHiscoreIndex, FPlayerName, *FOpeners.Hiscores);
}

// --- Window events ----------------------------------------------------------

bool TFormMain::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  return QWidget::event(event);
}

void TFormMain::keyPressEvent(QKeyEvent* event) {
  FormKeyDown(VirtualKeyOf(*event));
}

void TFormMain::setVisible(bool visible) {
  QWidget::setVisible(visible);
  if (!visible || FPainted) return;
  RequestPaint();
  PaintPass();  // now, ahead of its turn
}

void TFormMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!FWatchingScreen && windowHandle()) {
    // On a screen of another density the canvas starts afresh, erased.
    FWatchingScreen = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this] {
      if (Field->MatchDevicePixelRatio()) PlatformRepaint();
    });
    windowHandle()->installEventFilter(this);
  }
  Field->MatchDevicePixelRatio();
  PlatformRepaint();
}

// A Wayland compositor never tells a client that it minimised it (from its
// own taskbar, a key or a scratchpad); it only stops asking the window for
// new frames, and Qt then takes the window for unexposed. That is when the
// game stops being seen, and a playing game pauses as on a minimise.
bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == windowHandle() && OnWayland() && !windowHandle()->isExposed())
    ApplicationEvents1Minimize();
  if (event->type() == QEvent::Expose && watched == windowHandle()) FollowFirstFrame();
  return QWidget::eventFilter(watched, event);
}

// Another window taking the focus (a notification, a switch of windows, a
// click elsewhere) pauses a playing game as a minimise does. Only a loss
// after the window was active counts: keys sent to a window that never had
// the focus play on.
void TFormMain::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) {
    const bool active = isActiveWindow();
    if (FActive && !active) ApplicationEvents1Deactivate();
    FActive = active;
    return;
  }
  if (event->type() != QEvent::WindowStateChange) return;
  const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
  const bool is = windowState() & Qt::WindowMinimized;
  if (!was && is) ApplicationEvents1Minimize();
  if (was && !is) PlatformRepaint();
}

void TFormMain::closeEvent(QCloseEvent* event) {
  event->accept();
  EndProgram();
}
