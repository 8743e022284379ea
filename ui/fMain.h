#pragma once
// TFormMain: the borderless main window. It holds the game fields (through
// TGame), hosts the 50 ms tick, and gives the game its host operations.

#include "core/Game.h"
#include "core/Hiscores.h"
#include "widgets/KvControls.h"

#include <QFont>
#include <QWidget>

#include <functional>

class QTimer;
class TField;
class TPanel;
class TShape;
class TTone;

class TFormMain : public QWidget, public TGame {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 792;
  static constexpr int ClientHeight = 573;
  static constexpr int PanelHeight = 33;
  static constexpr int FieldTop = 34;

  explicit TFormMain(QWidget* parent = nullptr);
  ~TFormMain() override;

  // Shown the first time, the window has its first picture ready before it
  // returns, while the desktop is still mapping it: its captions measured
  // and its title drawn.
  void setVisible(bool visible) override;

  // Components.
  TPanel* Panel = nullptr;
  TShape* Shape1 = nullptr;
  TField* Field = nullptr;
  TKvLabel* LScore = nullptr;
  TKvLabel* LState = nullptr;
  TKvLabel* LAbout = nullptr;
  TKvLabel* LHelp = nullptr;
  TKvLabel* LMinimize = nullptr;
  TKvLabel* LExit = nullptr;
  QTimer* Timer = nullptr;
  TTone* FTone = nullptr;

  // The windows the captions and the game open, which are built on top of
  // this one: the program hands them over once it has created them. An
  // opener not handed over opens nothing.
  struct TOpeners {
    std::function<void()> Settings;         // modal: returns once it is closed
    THiscoreEntryHost* Hiscores = nullptr;  // the high-score window, also the entry's host
    std::function<void()> About;
    std::function<void()> Help;
  };
  void SetOpeners(TOpeners openers);

  // The window colour (setting BackgroundColor); the status bar and the field follow it.
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  // The separator's pen colour (setting ForegroundColor).
  void SetShape1PenColor(TColor color);
  TColor Shape1PenColor() const;

  // Off: every repaint request erases the whole window first.
  bool Opaque() const { return FOpaque; }
  void SetOpaque(bool on);

  // Event handlers.
  void FormCreate();
  void LScoreClick();
  void LStateClick();
  void LAboutClick();
  void LHelpClick();
  void LMinimizeClick();
  void LExitClick();
  void PanelMouseDown(const QPoint& globalPos);
  void PanelMouseMove(const QPoint& globalPos);
  void PanelMouseUp();
  void FieldPaint();  // draws what is new on the field's surface
  void DrawTitle();

 signals:
  // The window is on screen with its first picture; from the event loop.
  void FirstFrameShown();

 protected:
  // The windows the captions open, through the openers handed over.
  void ShowSettingsDialog();
  void ShowHiscoresWindow();
  void ShowAboutBox();

  // Host operations.
  void ShowStatusText(const std::string& text) override;
  void ShowScore(std::int32_t score) override;
  void RepaintField() override;
  void RepaintWindow() override;
  void ClearWindow() override;
  void DrawStartMarker() override;
  void TickOn() override;
  void TickOff() override;
  void Tone(std::int32_t hertz, std::int32_t milliseconds) override;
  TSize FieldSize() override;
  TPoint CursorInField() override;
  void ShowHelp() override;
  void EndProgram() override;
  void HiscoreEntry() override;

  bool event(QEvent* event) override;  // key preview: every key press, Tab included
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The paint pass: requests only mark what is to be painted; one pass runs
  // later from the event loop for all requests made until then.
  void RequestPaint();
  void PlatformRepaint();  // the platform's own repaint: erase the field, then paint
  void PaintPass();
  void CentreStatusCaption();
  // Tells assistive tools the game's state: the field's description and the
  // status caption's name.
  void DescribeState();
  // Once the window is on screen with its first picture: the tone's audio
  // library loads then, never in the way of that first frame, and
  // FirstFrameShown follows.
  void FollowFirstFrame();

  TColor FColor = clBlack;
  bool FOpaque = false;
  QFont FFont;
  bool FPaintPending = false;
  bool FEraseField = false;
  bool FEnding = false;
  bool FWatchingScreen = false;
  bool FPainted = false;  // a paint pass has run
  bool FFollowedFirstFrame = false;
  bool FActive = false;  // the window is the active window
  TOpeners FOpeners;
};

extern TFormMain* FormMain;
