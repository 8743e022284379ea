/*
 * Moves a game through its four states, with input and timer ticks each acting according to
 * FState. In play, arrow keys and mouse movement change only the acceleration; a tick adds that to
 * the velocity and the velocity to the position, and crashes the game once the point is outside
 * the field. Ticks run while the game is playing or crashed and stop when it is paused or ended,
 * so a change of state has to switch them along with FState.
 */
#include "core/Game.h"

#include "core/ColorCycle.h"
#include "core/Keys.h"
#include "core/Levels.h"
#include "core/SafeMath.h"

#include <algorithm>

const char* TGame::StatusText(TGameState state) {
  switch (state) {
    case gsReady: return "READY";
    case gsPlaying: return "PLAYING";
    case gsPaused: return "PAUSE";
    case gsCrashed: return "PLAYING";
  }
  return "";
}

void TGame::SetState(TGameState state) {
  FState = state;
  ShowStatusText(StatusText(state));
}

void TGame::StartGame() {
  SetState(gsPlaying);
  const TSize field = FieldSize();
  FFieldLeft = 0;
  FFieldTop = 0;
  FFieldRight = field.Width;
  FFieldBottom = field.Height;
  FX = (FFieldRight - FFieldLeft) / 2;
  FY = (FFieldBottom - FFieldTop) / 2;
  FVelX = FVelY = 0;
  FAccX = FAccY = 0;
  FScore = 0;
  const TLevelLimits limits = GetLevelLimits(FLevel);
  FMaxVelocity = limits.MaxVelocity;
  FMaxAcceleration = limits.MaxAcceleration;
  // Mouse steps are measured from the last known position, so it starts at the cursor; a position
  // left from an earlier game would turn the first movement into a false step.
  const TPoint cursor = CursorInField();
  FMouseX = cursor.X;
  FMouseY = cursor.Y;
  ClearWindow();
  FPenColor = FLineColor;
  FHiscoreIndex = -1;
  DrawStartMarker();
  FPitch = StartPitch;
  RepaintWindow();
  TickOn();
}

void TGame::PauseGame() {
  SetState(gsPaused);
  TickOff();
}

void TGame::ResumeGame() {
  SetState(gsPlaying);
  TickOn();
}

// The ticks stay on: TimerTimer now grows the radius from 0 until EndGame stops them.
void TGame::CrashGame() {
  SetState(gsCrashed);
  FRadius = 0;
  RepaintWindow();
}

void TGame::EndGame() {
  SetState(gsReady);
  TickOff();
  RepaintWindow();
  // Comes last because the entry may wait for a name; by then the ticks are off and the state is
  // gsReady.
  if (IsFixedLevel(FLevel)) HiscoreEntry();
}

void TGame::TimerTimer() {
  if (FState == gsPlaying) {
    FVelX = SatAdd(FVelX, FAccX);
    FVelY = SatAdd(FVelY, FAccY);
    FX = SatAdd(FX, FVelX);
    FY = SatAdd(FY, FVelY);
    FPitch = Saturate(std::int64_t{FPitch} + FVelX - FVelY);
    // Only flight along both axes scores: velocity (3, -2) adds 5, while (3, 0) adds nothing.
    if (FVelX != 0 && FVelY != 0) FScore = Saturate(FScore + Abs64(FVelX) + Abs64(FVelY));
    // Limiting after the move lets a single tick exceed the limit: on Easy, velocity 14 with
    // acceleration 4 moves the point by 18, then the velocity falls back to 14.
    ClampVector(FVelX, FVelY, FMaxVelocity);
    if (FCycleColors) CycleColor(FPenColor);
    RepaintField();
    ShowScore(FScore);
    if (FSound) Tone(FPitch, ToneMilliseconds);
    if (FX < FFieldLeft || FX > FFieldRight || FY < FFieldTop || FY > FFieldBottom) CrashGame();
  } else if (FState == gsCrashed) {
    FPitch = SatAdd(FPitch, 1);
    if (FSound) Tone(FPitch, ToneMilliseconds);
    if (FPitch >= CrashPitchCeiling) FPitch = CrashPitchRestart;
    if (FCycleColors) CycleColor(FPenColor);
    FRadius = SatAdd(FRadius, 1);
    RepaintWindow();
  }
}

void TGame::ApplicationEvents1Minimize() {
  if (FState == gsPlaying) PauseGame();
}

void TGame::ApplicationEvents1Deactivate() { ApplicationEvents1Minimize(); }

void TGame::ClampVector(std::int32_t& x, std::int32_t& y, std::int32_t limit) {
  const std::int32_t negated = SatNeg(limit);
  x = std::min(x, limit);
  x = std::max(x, negated);
  y = std::min(y, limit);
  y = std::max(y, negated);
}

void TGame::FormKeyDown(std::int32_t key) {
  switch (FState) {
    case gsReady:
      if (key == vkSpace)
        StartGame();
      else if (key == vkEscape)
        EndProgram();
      else if (key == vkF1)
        ShowHelp();
      break;
    case gsPlaying:
      switch (key) {
        case vkLeft: FAccX = SatSub(FAccX, 1); break;
        case vkRight: FAccX = SatAdd(FAccX, 1); break;
        case vkUp: FAccY = SatSub(FAccY, 1); break;
        case vkDown: FAccY = SatAdd(FAccY, 1); break;
        case vkEscape: PauseGame(); break;
        default: break;
      }
      ClampVector(FAccX, FAccY, FMaxAcceleration);
      break;
    case gsPaused:
      if (key == vkLeft || key == vkUp || key == vkRight || key == vkDown)
        ResumeGame();
      else if (key == vkEscape)
        EndGame();
      break;
    case gsCrashed:
      if (key == vkEscape || key == vkSpace) EndGame();
      break;
  }
  if (key == vkF2) FSound = !FSound;
}

namespace {
// The sign of a mouse movement along one axis, after the dead zone.
std::int32_t MouseStep(std::int32_t to, std::int32_t from) {
  // The difference is taken in 64 bits so that it cannot overflow; 4 pixels give 0, 5 give 1 and
  // -5 give -1.
  const std::int64_t d = std::int64_t{to} - from;
  if (d > -TGame::MouseDeadZone && d < TGame::MouseDeadZone) return 0;
  return d < 0 ? -1 : 1;
}
}  // namespace

void TGame::FieldMouseMove(std::int32_t x, std::int32_t y) {
  if (FState != gsPlaying) return;
  const std::int32_t stepX = MouseStep(x, FMouseX);
  const std::int32_t stepY = MouseStep(y, FMouseY);
  // Updated even inside the dead zone, so movements of 4 pixels each never add up to a step.
  FMouseX = x;
  FMouseY = y;
  FAccX = SatAdd(FAccX, stepX);
  FAccY = SatAdd(FAccY, stepY);
  ClampVector(FAccX, FAccY, FMaxAcceleration);
}

void TGame::FieldMouseUp() {
  switch (FState) {
    case gsReady: StartGame(); break;
    case gsPlaying: PauseGame(); break;
    case gsPaused: ResumeGame(); break;
    case gsCrashed: EndGame(); break;
  }
}
