#pragma once
// The game: its fields, its states and the operations that move between them.
// It reaches the window only through the pure virtual host operations, which
// the main window implements (and a recording host in the tests).

#include "core/Types.h"

#include <cstdint>
#include <string>

class TGame {
 public:
  virtual ~TGame() = default;

  // The game fields, in their declared order. All zero, false or empty at
  // creation, so a new game object is in gsReady.
  TGameState FState = gsReady;
  TLevel FLevel = lvCustom;
  std::int32_t FMaxVelocity = 0;
  std::int32_t FMaxAcceleration = 0;
  bool FDragging = false;
  std::int32_t FDragX = 0, FDragY = 0;
  std::int32_t FFieldLeft = 0, FFieldTop = 0, FFieldRight = 0, FFieldBottom = 0;
  std::int32_t FX = 0, FY = 0;
  std::int32_t FVelX = 0, FVelY = 0;
  std::int32_t FAccX = 0, FAccY = 0;
  TColor FPenColor = 0;
  bool FCycleColors = false;
  TColor FLineColor = 0;
  std::int32_t FScore = 0;
  std::int32_t FHiscoreIndex = 0;
  std::string FPlayerName;  // UTF-8
  std::int32_t FRadius = 0;
  std::int32_t FMouseX = 0, FMouseY = 0;
  bool FSound = false;
  std::int32_t FPitch = 0;

  // Game model.
  void SetState(TGameState state);
  void StartGame();
  void PauseGame();
  void ResumeGame();
  void CrashGame();
  void EndGame();
  void TimerTimer();
  void ApplicationEvents1Minimize();
  // The main window stopped being the active window (another window took
  // the focus): the same rule as a minimise, a playing game pauses.
  void ApplicationEvents1Deactivate();
  static void ClampVector(std::int32_t& x, std::int32_t& y, std::int32_t limit);

  // Player input.
  void FormKeyDown(std::int32_t key);
  void FieldMouseMove(std::int32_t x, std::int32_t y);
  void FieldMouseUp();

  static const char* StatusText(TGameState state);

  // Start point of every game on the standard field, and its tone.
  static constexpr std::int32_t StartPitch = 1000;
  static constexpr std::int32_t CrashPitchCeiling = 15000;
  static constexpr std::int32_t CrashPitchRestart = 100;
  static constexpr std::int32_t ToneMilliseconds = 20;
  static constexpr std::int32_t MouseDeadZone = 5;

 protected:
  // Host operations.
  virtual void ShowStatusText(const std::string& text) = 0;  // and centre the caption
  virtual void ShowScore(std::int32_t score) = 0;
  virtual void RepaintField() = 0;   // coalesced, painted later, never erases
  virtual void RepaintWindow() = 0;  // the same for the whole window
  virtual void ClearWindow() = 0;    // fill the client area with the window colour now
  virtual void DrawStartMarker() = 0;  // ring of radius 3 at (FX, FY) in FPenColor, pen width 3, pen to (FX, FY)
  virtual void TickOn() = 0;
  virtual void TickOff() = 0;
  virtual void Tone(std::int32_t hertz, std::int32_t milliseconds) = 0;  // queued, returns at once
  virtual TSize FieldSize() = 0;
  virtual TPoint CursorInField() = 0;
  // Calls out to other subsystems.
  virtual void ShowHelp() = 0;       // modal; returns when the help window closes
  virtual void EndProgram() = 0;     // orderly end: the event loop ends, the store is saved
  virtual void HiscoreEntry() = 0;   // after EndGame on a fixed level
};
