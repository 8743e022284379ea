// Keys and mouse: what each does in each state.

#include "RecordingGame.h"
#include "core/Keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Puts a recording game into the given state, with the calls forgotten.
void EnterState(TRecordingGame& game, TGameState state) {
  // The ready state returns before Start, so the game keeps the level and limits it was built
  // with; the other three states are reached through a started Medium game.
  if (state == gsReady) return;
  game.Start(lvMedium);
  if (state == gsPaused) game.PauseGame();
  if (state == gsCrashed) game.CrashGame();
  // Start has already dropped its own calls; this drops those of PauseGame or CrashGame, so a test
  // sees only what its key or mouse event caused.
  game.Calls.clear();
}

// One row of the key table: the state in which the key arrives, the state expected afterwards, and
// the calls that must come first.
struct KeyCase {
  TGameState state;
  std::int32_t key;
  TGameState after;
  std::vector<std::string> calls;  // the first calls made, in order
  // googletest uses this operator to describe the row when a case fails.
  friend std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
    return os << "state " << c.state << " key " << c.key;
  }
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, ActsByTheStateInWhichTheKeyArrived) {
  const KeyCase& c = GetParam();
  TRecordingGame game;
  EnterState(game, c.state);
  game.FormKeyDown(c.key);
  EXPECT_EQ(game.FState, c.after);
  // Only as many calls are compared as the row lists, so later ones are not checked. The min keeps
  // the range inside Calls: if fewer calls were made than listed, the shorter vector fails the
  // comparison instead of reading past the end.
  std::vector<std::string> first(game.Calls.begin(),
                                 game.Calls.begin() + std::min(game.Calls.size(), c.calls.size()));
  EXPECT_EQ(first, c.calls);
  // An empty list would match whatever was recorded, because a prefix of length zero is equal to
  // it. This check makes an empty list mean that the key caused no call.
  if (c.calls.empty()) {
    EXPECT_THAT(game.Calls, IsEmpty());
  }
}

// Escape walks back one stage at a time: play to pause, pause to ready, and in ready it asks for
// the program's end while the state stays. Cursor keys during play have no row here because their
// effect is an acceleration, which CursorKeysSteerOnlyInPlay checks.
INSTANTIATE_TEST_SUITE_P(
    AllStates, KeyTable,
    ::testing::Values(
        KeyCase{gsReady, vkSpace, gsPlaying, {"status PLAYING", "clear window"}},
        KeyCase{gsReady, vkEscape, gsReady, {"end program"}},
        KeyCase{gsReady, vkF1, gsReady, {"help"}},
        KeyCase{gsReady, vkLeft, gsReady, {}},
        KeyCase{gsReady, 'A', gsReady, {}},
        KeyCase{gsPlaying, vkEscape, gsPaused, {"status PAUSE", "tick off"}},
        KeyCase{gsPlaying, vkSpace, gsPlaying, {}},
        KeyCase{gsPlaying, vkF1, gsPlaying, {}},
        KeyCase{gsPaused, vkLeft, gsPlaying, {"status PLAYING", "tick on"}},
        KeyCase{gsPaused, vkUp, gsPlaying, {"status PLAYING", "tick on"}},
        KeyCase{gsPaused, vkRight, gsPlaying, {"status PLAYING", "tick on"}},
        KeyCase{gsPaused, vkDown, gsPlaying, {"status PLAYING", "tick on"}},
        KeyCase{gsPaused, vkEscape, gsReady, {"status READY", "tick off", "repaint window"}},
        KeyCase{gsPaused, vkSpace, gsPaused, {}},
        KeyCase{gsPaused, vkF1, gsPaused, {}},
        KeyCase{gsCrashed, vkEscape, gsReady, {"status READY", "tick off", "repaint window"}},
        KeyCase{gsCrashed, vkSpace, gsReady, {"status READY", "tick off", "repaint window"}},
        KeyCase{gsCrashed, vkLeft, gsCrashed, {}},
        KeyCase{gsCrashed, vkF1, gsCrashed, {}}));

TEST(Keys, CursorKeysSteerOnlyInPlay) {
  struct Case {
    std::int32_t key;
    std::int32_t accX, accY;
  };
  // Each key gets a new game, so its step is measured from zero on both axes. Up is negative on
  // the vertical axis.
  for (const Case c : {Case{vkLeft, -1, 0}, Case{vkRight, 1, 0}, Case{vkUp, 0, -1},
                       Case{vkDown, 0, 1}}) {
    TRecordingGame game;
    EnterState(game, gsPlaying);
    game.FormKeyDown(c.key);
    EXPECT_EQ(game.FAccX, c.accX);
    EXPECT_EQ(game.FAccY, c.accY);
  }
}

TEST(Keys, HeldRightStopsAtTheLimitAndLeftStepsBackFromThere) {
  TRecordingGame game;
  EnterState(game, gsPlaying);  // Medium: acceleration limit 6
  // Twenty presses against a limit of 6 leave 14 without effect. They must not be stored up: a
  // single Left then gives 5 at once, and one Right returns to 6.
  for (int i = 0; i < 20; ++i) game.FormKeyDown(vkRight);
  EXPECT_EQ(game.FAccX, 6);
  game.FormKeyDown(vkLeft);
  EXPECT_EQ(game.FAccX, 5);
  game.FormKeyDown(vkRight);
  EXPECT_EQ(game.FAccX, 6);
}

// The key handler has to act on the state in which the key arrived. If it looked at the state
// again after starting the game, the same Space would also be treated as a key pressed in play.
TEST(Keys, SpaceThatStartsAGameIsNotAlsoAKeyOfPlay) {
  TRecordingGame game;
  game.FormKeyDown(vkSpace);
  EXPECT_EQ(game.FState, gsPlaying);
  EXPECT_EQ(game.FAccX, 0);
  EXPECT_EQ(game.FAccY, 0);
}

TEST(Keys, ACursorKeyThatResumesDoesNotSteer) {
  TRecordingGame game;
  EnterState(game, gsPlaying);
  game.FormKeyDown(vkRight);
  game.PauseGame();
  // This press only resumes, so the 1 from before the pause is still there; the next press is the
  // one that makes it 2.
  game.FormKeyDown(vkRight);
  EXPECT_EQ(game.FState, gsPlaying);
  EXPECT_EQ(game.FAccX, 1);
  game.FormKeyDown(vkRight);
  EXPECT_EQ(game.FAccX, 2);
}

TEST(Keys, AnyKeyInPlayClampsAnAccelerationOverTheLimit) {
  TRecordingGame game;
  EnterState(game, gsPlaying);
  // The fields are set directly because steering stops at the limit. The key Q steers nowhere, so
  // the change from 50 to 6 and from -50 to -6 comes from the clamping alone.
  game.FAccX = 50;
  game.FAccY = -50;
  game.FormKeyDown('Q');
  EXPECT_EQ(game.FAccX, 6);
  EXPECT_EQ(game.FAccY, -6);
}

TEST(Keys, F2TogglesSoundInEveryStateAfterTheStatesAction) {
  for (TGameState state : {gsReady, gsPlaying, gsPaused, gsCrashed}) {
    TRecordingGame game;
    EnterState(game, state);
    // The first press must turn sound on, so the game has to begin with sound off. The state is
    // compared after it to show that F2 changes nothing else there.
    game.FormKeyDown(vkF2);
    EXPECT_TRUE(game.FSound) << "state " << state;
    EXPECT_EQ(game.FState, state);
    game.FormKeyDown(vkF2);
    EXPECT_FALSE(game.FSound);
  }
}

TEST(Keys, F2DuringTheCrashSilencesFromTheNextTick) {
  TRecordingGame game;
  game.FSound = true;
  EnterState(game, gsCrashed);
  // Sound is on for the first tick, off for the second and on again for the third, so three ticks
  // leave two tones.
  game.TimerTimer();
  game.FormKeyDown(vkF2);
  game.TimerTimer();
  game.FormKeyDown(vkF2);
  game.TimerTimer();
  EXPECT_EQ(game.Tones.size(), 2u);
}

// A movement given as an offset from the reference position, with the acceleration it must produce
// on each axis.
struct MoveCase {
  std::int32_t dx, dy;
  std::int32_t accX, accY;
  friend std::ostream& operator<<(std::ostream& os, const MoveCase& c) {
    return os << "move (" << c.dx << ", " << c.dy << ")";
  }
};

class MouseMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MouseMoves, OnlyTheSignOutsideTheDeadZoneCounts) {
  const MoveCase& c = GetParam();
  TRecordingGame game;
  // The cursor is placed before the game starts, because the start takes its reference position
  // from there. Offsets in the table are therefore measured from (300, 200).
  game.Cursor = {300, 200};
  game.FormKeyDown(vkSpace);
  game.FieldMouseMove(300 + c.dx, 200 + c.dy);
  EXPECT_EQ(game.FAccX, c.accX);
  EXPECT_EQ(game.FAccY, c.accY);
  EXPECT_EQ(game.FMouseX, 300 + c.dx);  // the reference follows every movement
  EXPECT_EQ(game.FMouseY, 200 + c.dy);
}

// An offset of 4 is still inside the dead zone and 5 is outside it, for each axis separately: (4,
// 40) steers only vertically. Size beyond that does not matter, as 200 gives the same single step
// as 5.
INSTANTIATE_TEST_SUITE_P(DeadZoneOfFive, MouseMoves,
                         ::testing::Values(MoveCase{4, 40, 0, 1}, MoveCase{-7, -7, -1, -1},
                                           MoveCase{5, -5, 1, -1}, MoveCase{-4, 4, 0, 0},
                                           MoveCase{200, 0, 1, 0}, MoveCase{0, -300, 0, -1}));

TEST(Mouse, SlowMovementNeverSteersHoweverFar) {
  TRecordingGame game;
  game.FormKeyDown(vkSpace);
  // The pointer travels to 396 on both axes, but each event is only 4 away from the one before,
  // because the reference moves along with it.
  for (int i = 0; i < 100; ++i) game.FieldMouseMove(i * 4, i * 4);
  EXPECT_EQ(game.FAccX, 0);
  EXPECT_EQ(game.FAccY, 0);
}

TEST(Mouse, ManyFastMovesStopAtTheLimit) {
  TRecordingGame game;
  game.FormKeyDown(vkSpace);  // level Custom: acceleration limit 5
  for (int i = 1; i <= 20; ++i) game.FieldMouseMove(i * 10, 0);
  EXPECT_EQ(game.FAccX, 5);
}

TEST(Mouse, MovementsOutsidePlayAreIgnoredAndResumeKeepsTheReference) {
  TRecordingGame game;
  EnterState(game, gsPlaying);
  game.FieldMouseMove(100, 100);
  const std::int32_t accX = game.FAccX;
  game.PauseGame();
  game.FieldMouseMove(400, 400);
  EXPECT_EQ(game.FMouseX, 100);
  EXPECT_EQ(game.FAccX, accX);
  game.ResumeGame();
  // The distance is 102 - 100 = 2, inside the dead zone. Had the paused move to 400 become the
  // reference, the distance would be -298 and the acceleration would drop.
  game.FieldMouseMove(102, 100);  // measured from the last position seen in play
  EXPECT_EQ(game.FAccX, accX);
}

TEST(Mouse, MovementsSteerOnlyInPlay) {
  for (const TGameState state : {gsReady, gsPaused, gsCrashed}) {
    TRecordingGame game;
    game.Cursor = {300, 200};
    EnterState(game, state);
    // Read after the state is entered, since starting a game may itself set the reference; from
    // here on it must stay put.
    const std::int32_t mouseX = game.FMouseX, mouseY = game.FMouseY;
    for (int i = 1; i <= 8; ++i) game.FieldMouseMove(300 + 20 * i, 200 - 20 * i);
    EXPECT_EQ(game.FAccX, 0) << "state " << state;
    EXPECT_EQ(game.FAccY, 0) << "state " << state;
    EXPECT_EQ(game.FMouseX, mouseX) << "state " << state;
    EXPECT_EQ(game.FMouseY, mouseY) << "state " << state;
  }
}

TEST(Mouse, ButtonReleaseActsInEveryState) {
  struct Case {
    TGameState state, after;
  };
  // A release starts, pauses, resumes, or leaves the crash for the ready state, depending on where
  // it arrives.
  for (const Case c : {Case{gsReady, gsPlaying}, Case{gsPlaying, gsPaused},
                       Case{gsPaused, gsPlaying}, Case{gsCrashed, gsReady}}) {
    TRecordingGame game;
    EnterState(game, c.state);
    game.FieldMouseUp();
    EXPECT_EQ(game.FState, c.after) << "from " << c.state;
  }
}

TEST(Mouse, ExtremeCoordinatesDoNotOverflow) {
  TRecordingGame game;
  game.Cursor = {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
  game.FormKeyDown(vkSpace);
  // The horizontal distance is 4294967295, too large for 32 bits. Wrapped around it would be -1,
  // and the vertical one 1; both would fall into the dead zone and give 0 instead of 1 and -1.
  game.FieldMouseMove(std::numeric_limits<std::int32_t>::max(),
                      std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(game.FAccX, 1);
  EXPECT_EQ(game.FAccY, -1);
}

}  // namespace
