// The game model: start, tick, crash, pause, resume, end, through a host
// that records what the game asked of the window.

#include "RecordingGame.h"
#include "core/Keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Drives a TGame through its public operations and checks both its fields and the ordered list of
// requests it made to its host. A tick adds acceleration to velocity, moves the point, updates
// score and pitch, clamps the velocity and lastly looks for a crash; many tests set fields by hand
// to reach one of those steps directly. The custom limits and the colour steps are globals outside
// the game object, so they can outlive one game. The later tests cover pausing, ending, and
// arithmetic at the limits of int32.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Every game field, to tell that an operation left all of them alone.
auto FieldsOf(const TGame& g) {
  // make_tuple copies the values, so a snapshot stays as it was while the game goes on. A field
  // added to TGame has to be added here too, or a change to it goes unnoticed. ColorStep is global
  // and not part of the tuple; tests that care compare it separately.
  return std::make_tuple(g.FState, g.FLevel, g.FMaxVelocity, g.FMaxAcceleration, g.FDragging, g.FDragX,
                         g.FDragY, g.FFieldLeft, g.FFieldTop, g.FFieldRight, g.FFieldBottom, g.FX, g.FY,
                         g.FVelX, g.FVelY, g.FAccX, g.FAccY, g.FPenColor, g.FCycleColors, g.FLineColor,
                         g.FScore, g.FHiscoreIndex, g.FPlayerName, g.FRadius, g.FMouseX, g.FMouseY,
                         g.FSound, g.FPitch);
}

TEST(NewGame, IsReadyWithEverythingZero) {
  TRecordingGame game;
  EXPECT_EQ(game.FState, gsReady);
  EXPECT_EQ(game.FScore, 0);
  EXPECT_EQ(game.FPitch, 0);
  EXPECT_FALSE(game.FSound);
  EXPECT_TRUE(game.FPlayerName.empty());
  EXPECT_THAT(game.Calls, IsEmpty());
}

// The fields start with leftovers, such as a score of 77 and a row index of 4, so that a reset
// which does not happen shows up. The order matters as well: the window is cleared before the
// marker is drawn, since clearing afterwards would wipe it, and the tick starts last, when the
// state is complete.
TEST(StartGame, RunsItsStepsInOrder) {
  TRecordingGame game;
  game.FLevel = lvEasy;
  game.FLineColor = clBlue;
  game.FPenColor = clRed;
  game.FScore = 77;
  game.FHiscoreIndex = 4;
  game.Cursor = {-20, 600};
  game.StartGame();
  EXPECT_THAT(game.Calls, ElementsAre("status PLAYING", "clear window", "marker 396,269",
                                      "repaint window", "tick on"));
  EXPECT_EQ(game.FState, gsPlaying);
  EXPECT_EQ(game.FFieldLeft, 0);
  EXPECT_EQ(game.FFieldTop, 0);
  EXPECT_EQ(game.FFieldRight, 792);
  EXPECT_EQ(game.FFieldBottom, 539);
  EXPECT_EQ(game.FX, 396);
  EXPECT_EQ(game.FY, 269);
  EXPECT_EQ(game.FMaxVelocity, 14);
  EXPECT_EQ(game.FMaxAcceleration, 4);
  EXPECT_EQ(game.FMouseX, -20);  // taken from outside the field as it is
  EXPECT_EQ(game.FMouseY, 600);
  EXPECT_EQ(game.FPenColor, clBlue);
  EXPECT_EQ(game.FHiscoreIndex, -1);
  EXPECT_EQ(game.FPitch, 1000);
  EXPECT_EQ(game.FScore, 0);
  EXPECT_EQ(game.ScoreCaption, 0);  // the caption keeps its text until the first tick
}

// Halving is integer division that drops the remainder: 7 / 2 = 3 and 5 / 2 = 2.
TEST(StartGame, CentresOnAnOddField) {
  TRecordingGame game;
  game.Field = {7, 5};
  game.StartGame();
  EXPECT_EQ(game.FX, 3);
  EXPECT_EQ(game.FY, 2);
}

// Acceleration is set and five ticks run, so both velocity and acceleration are non-zero before
// the second start has to clear them.
TEST(StartGame, ResetsMotionOfAnEarlierGame) {
  TRecordingGame game;
  game.Start();
  game.FAccX = 3;
  game.FAccY = -2;
  for (int i = 0; i < 5; ++i) game.TimerTimer();
  game.EndGame();
  game.Start();
  EXPECT_EQ(game.FVelX, 0);
  EXPECT_EQ(game.FVelY, 0);
  EXPECT_EQ(game.FAccX, 0);
  EXPECT_EQ(game.FAccY, 0);
}

// A level or Custom limits changed during a game count from the next game on.
TEST(StartGame, FixesTheLimitsForTheWholeGame) {
  TRecordingGame game;
  game.Start(lvCustom);  // 30 and 5
  game.FLevel = lvEasy;
  CustomVelocity = 10;
  CustomAcceleration = 2;
  for (int i = 0; i < 10; ++i) game.FormKeyDown(vkRight);
  for (int i = 1; i <= 10; ++i) game.FieldMouseMove(0, 10 * i);
  EXPECT_EQ(game.FAccX, 5);
  EXPECT_EQ(game.FAccY, 5);
  // The velocity gains 5 a tick and reaches 30 on the sixth; from then on each tick goes to 35 and
  // is clamped back to 30. Ten ticks are thus enough to show that the old limit holds, not the new
  // 10 or Easy's 14.
  for (int i = 0; i < 10; ++i) {
    game.FX = 396;  // keep it inside
    game.FY = 269;
    game.TimerTimer();
  }
  EXPECT_EQ(game.FVelX, 30);
  EXPECT_EQ(game.FVelY, 30);
  EXPECT_EQ(game.FMaxVelocity, 30);
  EXPECT_EQ(game.FMaxAcceleration, 5);

  game.EndGame();
  game.StartGame();
  EXPECT_EQ(game.FMaxVelocity, 14);
  EXPECT_EQ(game.FMaxAcceleration, 4);
}

// The marker of every game is in the configured trail colour, whatever
// colour the previous game's trail had cycled to.
TEST(StartGame, DrawsTheMarkerInTheLineColour) {
  TRecordingGame game;
  game.FCycleColors = true;
  game.FLineColor = clBlue;
  game.Start();
  EXPECT_EQ(game.MarkerColor, clBlue);
  for (int i = 0; i < 5; ++i) game.TimerTimer();
  // Guards the test itself: if the trail had not cycled away from blue, the checks below would
  // prove less than they seem to.
  ASSERT_NE(game.FPenColor, clBlue);
  game.EndGame();
  game.FLineColor = clLime;
  game.Start();
  EXPECT_EQ(game.MarkerColor, clLime);
  EXPECT_EQ(game.FPenColor, clLime);
}

// Both velocities come from one tick of acceleration, 2 and -1. The score gains |2| + |-1| = 3,
// and the pitch moves by 2 - (-1) = 3 from 1000 to 1003.
TEST(Tick, InPlayRunsItsStepsInOrder) {
  TRecordingGame game;
  game.FSound = true;
  game.Start();
  game.FAccX = 2;
  game.FAccY = -1;
  game.TimerTimer();
  EXPECT_THAT(game.Calls, ElementsAre("repaint field", "score 3", "tone 1003 20"));
  EXPECT_EQ(game.FX, 398);
  EXPECT_EQ(game.FY, 268);
  EXPECT_EQ(game.FPitch, 1003);
}

TEST(Tick, SoundOffPlaysNoTone) {
  TRecordingGame game;
  game.Start();
  game.TimerTimer();
  EXPECT_THAT(game.Calls, ElementsAre("repaint field", "score 0"));
}

// A tone is requested on each tick even when nothing moves, and its pitch stays at 1000 because
// the velocity that would shift it is zero.
TEST(Tick, UntouchedPointStaysAtTheCentreWithASteadyTone) {
  TRecordingGame game;
  game.FSound = true;
  game.Start();
  for (int i = 0; i < 1000; ++i) game.TimerTimer();
  EXPECT_EQ(game.FX, 396);
  EXPECT_EQ(game.FY, 269);
  EXPECT_EQ(game.FScore, 0);
  EXPECT_EQ(game.Tones.size(), 1000u);
  for (auto tone : game.Tones) ASSERT_EQ(tone, 1000);
}

// The clamp comes after the move, so a saturated velocity overshoots for one tick: 14 + 4 = 18 is
// what moves the point and scores 18 + 18 = 36, and only then is it cut to 14. The pitch changes
// by the velocity, not from the position, so placing the point by hand does not disturb it.
TEST(Tick, SaturatedEasyMovesEighteenAndClampsBackToFourteen) {
  TRecordingGame game;
  game.Start(lvEasy);
  game.FVelX = 14;
  game.FVelY = -14;
  game.FAccX = 4;
  game.FAccY = -4;
  game.FX = 100;
  game.FY = 400;
  game.TimerTimer();
  EXPECT_EQ(game.FX, 118);
  EXPECT_EQ(game.FY, 382);
  EXPECT_EQ(game.FScore, 36);  // counted before the clamp
  EXPECT_EQ(game.FVelX, 14);
  EXPECT_EQ(game.FVelY, -14);
  EXPECT_EQ(game.FPitch, 1000 + 18 + 18);
}

// A tick scores only when both velocity components are non-zero. Here the horizontal one goes 8,
// 16, 24 and is clamped to 22, while the vertical one stays 0, so the score does too.
TEST(Tick, MotionAlongOneAxisNeverScores) {
  TRecordingGame game;
  game.Start(lvHard);
  game.FAccX = 8;
  game.FX = 0;
  for (int i = 0; i < 20; ++i) {
    game.FX = 0;  // keep it inside
    game.TimerTimer();
  }
  EXPECT_EQ(game.FVelX, 22);
  EXPECT_EQ(game.FScore, 0);
}

TEST(Tick, PitchFollowsThePosition) {
  TRecordingGame game;
  game.Start();
  game.FAccX = 1;
  game.FAccY = 2;
  for (int i = 0; i < 7; ++i) {
    game.TimerTimer();
    // The pitch starts at 1000 in the centre, and 1000 - 396 + 269 = 873. The equality holds only
    // while the point is moved by ticks alone.
    ASSERT_EQ(game.FPitch, 873 + game.FX - game.FY);
  }
}

struct BoundsCase {
  std::int32_t x, y;
  bool crashes;
  // Lets the test framework print a failing case as its coordinates.
  friend std::ostream& operator<<(std::ostream& os, const BoundsCase& c) {
    return os << "(" << c.x << ", " << c.y << ")";
  }
};

class Bounds : public ::testing::TestWithParam<BoundsCase> {};

// The velocity is zero, so the tick leaves the point where the test put it and only the bounds
// check decides. All four bounds belong to the field: 792 plays on, 793 crashes.
TEST_P(Bounds, APointOnABoundIsStillInside) {
  TRecordingGame game;
  game.Start();
  game.FX = GetParam().x;
  game.FY = GetParam().y;
  game.TimerTimer();
  EXPECT_EQ(game.FState, GetParam().crashes ? gsCrashed : gsPlaying);
}

INSTANTIATE_TEST_SUITE_P(Field792x539, Bounds,
                         ::testing::Values(BoundsCase{792, 269, false}, BoundsCase{396, 539, false},
                                           BoundsCase{0, 0, false}, BoundsCase{792, 539, false},
                                           BoundsCase{-1, 269, true}, BoundsCase{793, 269, true},
                                           BoundsCase{396, -1, true}, BoundsCase{396, 540, true}));

// The point goes from 792 to 794, past the right bound. The tick still counts its score of 2 + 3 =
// 5 and sounds 1000 + 2 - 3 = 999 before the crash is noticed. Ticking continues, because the
// rings of the crash grow on the same timer.
TEST(Crash, TheLeavingTickFinishesItsStepsFirst) {
  TRecordingGame game;
  game.FSound = true;
  game.Start();
  game.FX = 792;
  game.FY = 100;
  game.FVelX = 2;
  game.FVelY = 3;
  game.TimerTimer();
  EXPECT_THAT(game.Calls, ElementsAre("repaint field", "score 5", "tone 999 20", "status PLAYING",
                                      "repaint window"));
  EXPECT_EQ(game.FState, gsCrashed);
  EXPECT_EQ(game.FRadius, 0);
  EXPECT_TRUE(game.Ticking);
}

TEST(Crash, RingsGrowAndThePitchRisesByOne) {
  TRecordingGame game;
  game.FSound = true;
  game.Start();
  game.CrashGame();
  game.FPitch = 500;
  game.Calls.clear();
  game.TimerTimer();
  EXPECT_THAT(game.Calls, ElementsAre("tone 501 20", "repaint window"));
  EXPECT_EQ(game.FRadius, 1);
  game.TimerTimer();
  EXPECT_EQ(game.FRadius, 2);
  EXPECT_EQ(game.FPitch, 502);
}

// The pitch is raised and sounded first and compared with the limit afterwards. So 14999 becomes
// 15000, is heard once, and is stored as 100; the next tick raises that to 101 before sounding it.
TEST(Crash, PitchSoundsFifteenThousandOnceThenRestartsAtOneHundred) {
  TRecordingGame game;
  game.FSound = true;
  game.Start();
  game.CrashGame();
  game.FPitch = 14999;
  game.TimerTimer();
  EXPECT_EQ(game.FPitch, 100);
  game.TimerTimer();
  EXPECT_THAT(game.Tones, ElementsAre(15000, 101));
}

// A pitch can be below zero when the crash comes. It is passed to the host as it is and climbs by
// one a tick, with no jump to the restart value.
TEST(Crash, NegativePitchRisesTowardsTheAudibleRange) {
  TRecordingGame game;
  game.FSound = true;
  game.Start();
  game.CrashGame();
  game.FPitch = -66;
  for (int i = 0; i < 3; ++i) game.TimerTimer();
  EXPECT_THAT(game.Tones, ElementsAre(-65, -64, -63));
}

TEST(Tick, CyclesTheTrailColourInPlayOnlyWhenCyclingIsOn) {
  TRecordingGame game;
  game.FCycleColors = true;
  game.FLineColor = clBlue;
  game.Start();
  for (const TColor want : {RGBColor(3, 5, 255), RGBColor(6, 10, 248), RGBColor(9, 15, 241)}) {
    game.TimerTimer();
    EXPECT_EQ(game.FPenColor, want);
  }

  game.EndGame();
  game.FCycleColors = false;
  game.Start();
  // With cycling off, neither the pen colour nor the global steps may move. The point is left
  // without acceleration, so it rests at the centre and 200 ticks cannot end in a crash.
  const auto steps = ColorStep;
  for (int i = 0; i < 200; ++i) game.TimerTimer();
  EXPECT_EQ(game.FPenColor, clBlue);
  EXPECT_EQ(ColorStep, steps);
}

// The channel steps keep their signs from game to game, also through a game
// without cycling: a new game starts from the line colour with them.
TEST(Tick, ColourStepsPersistAcrossGamesAndCyclingSwitchedOff) {
  TRecordingGame game;
  game.FCycleColors = true;
  game.FLineColor = clBlue;
  game.Start();
  game.TimerTimer();  // blue is at its top: its step turns to -7
  EXPECT_EQ(game.FPenColor, RGBColor(3, 5, 255));
  game.EndGame();

  game.FCycleColors = false;
  game.Start();
  game.TimerTimer();
  game.EndGame();

  game.FCycleColors = true;
  game.Start();
  EXPECT_EQ(game.FPenColor, clBlue);
  game.TimerTimer();
  // Blue falls at once, 255 - 7 = 248, because its step was already -7. Had the steps been reset
  // with the new game, blue would have stayed at 255 for this tick, as it did in the first game.
  EXPECT_EQ(game.FPenColor, RGBColor(3, 5, 248));
  EXPECT_EQ(ColorStep, (std::array<std::int32_t, 3>{3, 5, -7}));
}

// The tick is off in these states; one that still arrives changes nothing.
TEST(Tick, OnTheTitleOrPausedChangesNothing) {
  for (const TGameState state : {gsReady, gsPaused}) {
    TRecordingGame game;
    game.FCycleColors = true;
    game.FSound = true;
    game.Start();
    game.FAccX = 2;
    game.FAccY = 1;
    for (int i = 0; i < 3; ++i) game.TimerTimer();
    // Moving and then crashing first leaves values such as the score, pitch and radius away from
    // their defaults before the state under test is entered.
    game.CrashGame();
    for (int i = 0; i < 3; ++i) game.TimerTimer();
    if (state == gsReady) {
      game.EndGame();
    } else {
      game.Start();
      game.PauseGame();
    }
    ASSERT_EQ(game.FState, state);
    const auto before = FieldsOf(game);
    const auto steps = ColorStep;
    game.Calls.clear();
    game.TimerTimer();
    EXPECT_EQ(FieldsOf(game), before) << "state " << state;
    EXPECT_EQ(ColorStep, steps);
    EXPECT_THAT(game.Calls, IsEmpty());
  }
  TRecordingGame fresh;
  fresh.TimerTimer();
  EXPECT_EQ(FieldsOf(fresh), FieldsOf(TRecordingGame()));
  EXPECT_THAT(fresh.Calls, IsEmpty());
}

TEST(Crash, CyclesTheRingColour) {
  TRecordingGame game;
  game.FCycleColors = true;
  game.FLineColor = clBlue;
  game.Start();
  game.CrashGame();
  game.TimerTimer();
  EXPECT_EQ(game.FPenColor, RGBColor(3, 5, 255));
}

TEST(Pause, FreezesEverythingAndResumeContinuesExactly) {
  TRecordingGame game;
  game.FCycleColors = true;
  game.Start();
  game.FAccX = 2;
  game.FAccY = 1;
  for (int i = 0; i < 3; ++i) game.TimerTimer();
  game.FMouseX = 55;
  // Copies the whole game before the pause, as the reference that the resumed game is compared
  // with.
  const TRecordingGame before = game;
  game.Calls.clear();
  game.PauseGame();
  EXPECT_THAT(game.TakeCalls(), ElementsAre("status PAUSE", "tick off"));
  game.TimerTimer();  // a stray tick in a paused game does nothing
  game.ResumeGame();
  EXPECT_THAT(game.TakeCalls(), ElementsAre("status PLAYING", "tick on"));
  EXPECT_EQ(game.FX, before.FX);
  EXPECT_EQ(game.FY, before.FY);
  EXPECT_EQ(game.FVelX, before.FVelX);
  EXPECT_EQ(game.FAccY, before.FAccY);
  EXPECT_EQ(game.FScore, before.FScore);
  EXPECT_EQ(game.FPitch, before.FPitch);
  EXPECT_EQ(game.FPenColor, before.FPenColor);
  EXPECT_EQ(game.FMouseX, 55);  // not renewed by resuming
}

TEST(EndGame, ReturnsToReadyThenEntersTheFixedLevelsTable) {
  struct Case {
    std::int32_t level;
    bool entry;
  };
  // The casts bring in level values of -1 and 4, which belong to no fixed level; like Custom they
  // end the game without a hiscore entry. Where there is an entry it comes last, after the state
  // is ready and the tick is off.
  for (const Case c : {Case{lvEasy, true}, Case{lvMedium, true}, Case{lvHard, true},
                       Case{lvCustom, false}, Case{-1, false}, Case{4, false}}) {
    TRecordingGame game;
    game.Start(static_cast<TLevel>(c.level));
    game.CrashGame();
    game.Calls.clear();
    game.EndGame();
    std::vector<std::string> expected{"status READY", "tick off", "repaint window"};
    if (c.entry) expected.push_back("hiscore entry");
    EXPECT_EQ(game.Calls, expected) << "level " << c.level;
    EXPECT_EQ(game.FState, gsReady);
  }
}

// The caption is written by ticks, not by starting or ending. It shows 3 + 4 = 7 through the end
// of the game and the next start, until the first tick of the new game writes 0.
TEST(EndGame, KeepsTheFinalScoreOnTheCaption) {
  TRecordingGame game;
  game.Start(lvCustom);
  game.FVelX = 3;
  game.FVelY = 4;
  game.TimerTimer();
  game.EndGame();
  EXPECT_EQ(game.ScoreCaption, 7);
  game.Start(lvCustom);
  EXPECT_EQ(game.ScoreCaption, 7);
  game.TimerTimer();
  EXPECT_EQ(game.ScoreCaption, 0);
}

// A minimise and the loss of the focus both pause a game in play, and only that.
TEST(WindowOutOfPlay, PausesOnlyAGameInPlay) {
  struct Event {
    const char* name;
    void (TGame::*operation)();
  };
  struct Case {
    TGameState state;
    TGameState after;
  };
  // Both events are called through member pointers, so they are held to the same table of states.
  for (const Event e : {Event{"minimise", &TGame::ApplicationEvents1Minimize},
                        Event{"focus lost", &TGame::ApplicationEvents1Deactivate}}) {
    for (const Case c : {Case{gsReady, gsReady}, Case{gsPlaying, gsPaused},
                         Case{gsPaused, gsPaused}, Case{gsCrashed, gsCrashed}}) {
      TRecordingGame game;
      if (c.state != gsReady) game.Start();
      if (c.state == gsPaused) game.PauseGame();
      if (c.state == gsCrashed) game.CrashGame();
      const auto before = FieldsOf(game);
      game.Calls.clear();
      (game.*e.operation)();
      EXPECT_EQ(game.FState, c.after) << e.name << " from state " << c.state;
      // A crashed game keeps its tick when the window goes out of play, since the rings still
      // depend on it.
      EXPECT_EQ(game.Ticking, c.after == gsPlaying || c.after == gsCrashed) << e.name;
      if (c.after == c.state) {
        EXPECT_EQ(FieldsOf(game), before) << e.name << " from state " << c.state;
        EXPECT_THAT(game.Calls, IsEmpty()) << e.name << " from state " << c.state;
      } else {
        EXPECT_THAT(game.Calls, ElementsAre("status PAUSE", "tick off")) << e.name;
      }
    }
  }
}

// A game paused by the loss of the focus goes on from where it stood when a
// cursor key comes, as after a minimise; Esc ends it instead.
TEST(WindowOutOfPlay, FocusLossPausesLikeAMinimise) {
  TRecordingGame game;
  game.Start(lvEasy);
  game.FVelX = 5;
  game.FVelY = -3;
  game.FAccX = 1;
  game.TimerTimer();
  game.ApplicationEvents1Deactivate();
  const auto frozen = FieldsOf(game);
  game.TimerTimer();  // a tick already on its way changes nothing
  EXPECT_EQ(FieldsOf(game), frozen);
  game.ApplicationEvents1Deactivate();  // a second loss, as after the focus came and went again
  EXPECT_EQ(FieldsOf(game), frozen);

  game.FormKeyDown(vkUp);
  EXPECT_EQ(game.FState, gsPlaying);
  EXPECT_TRUE(game.Ticking);
  EXPECT_EQ(game.FVelX, 6);
  EXPECT_EQ(game.FVelY, -3);
  EXPECT_EQ(game.FAccY, 0) << "the key that resumes does not steer";

  game.ApplicationEvents1Deactivate();
  game.FormKeyDown(vkEscape);
  EXPECT_EQ(game.FState, gsReady);
  EXPECT_FALSE(game.Ticking);
}

TEST(SetState, ShowsTheTextOfEveryState) {
  struct Case {
    TGameState state;
    const char* text;
  };
  // A crash shares its text with play, which is why the call lists of a crash contain "status
  // PLAYING". SetState does not compare with the old state: setting the same one twice shows the
  // text twice.
  for (const Case c : {Case{gsReady, "READY"}, Case{gsPlaying, "PLAYING"}, Case{gsPaused, "PAUSE"},
                       Case{gsCrashed, "PLAYING"}}) {
    TRecordingGame game;
    game.SetState(c.state);
    game.SetState(c.state);  // shown again even when it did not change
    EXPECT_THAT(game.Calls, ElementsAre(std::string("status ") + c.text,
                                        std::string("status ") + c.text));
  }
}

TEST(ClampVector, ClampsEachComponentOnItsOwn) {
  struct Case {
    std::int32_t x, y, limit, wantX, wantY;
  };
  // A negative limit ends up as its magnitude for both components: 3 and -3 under -2 both become
  // 2. The lowest int32 has no positive counterpart, so the result saturates at kMax.
  for (const Case c : {Case{5, -9, 6, 5, -6}, Case{7, 7, 6, 6, 6}, Case{-100, 100, 4, -4, 4},
                       Case{0, 0, 0, 0, 0}, Case{3, -3, -2, 2, 2},
                       Case{kMax, std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::min(), kMax, kMax}}) {
    std::int32_t x = c.x, y = c.y;
    TGame::ClampVector(x, y, c.limit);
    EXPECT_EQ(x, c.wantX);
    EXPECT_EQ(y, c.wantY);
  }
}

// Values that a long game or a hand-edited store can bring stay in range.
TEST(Arithmetic, SaturatesInsteadOfOverflowing) {
  TRecordingGame game;
  // The custom limits are set before Start because a game takes them over only there. The field
  // bounds are also fixed at the start, so they are widened afterwards by hand.
  CustomVelocity = kMax;
  CustomAcceleration = kMax;
  game.Start(lvCustom);
  game.Field = {kMax, kMax};
  game.FFieldRight = kMax;
  game.FFieldBottom = kMax;
  game.FAccX = kMax;
  game.FVelY = 1;
  game.FX = 0;
  game.FY = 0;
  // The first tick already brings the velocity and position to kMax; the later ones add to values
  // that are full. The point stays in play because a point on the bound counts as inside.
  for (int i = 0; i < 4; ++i) game.TimerTimer();
  EXPECT_EQ(game.FVelX, kMax);
  EXPECT_EQ(game.FScore, kMax);
  EXPECT_EQ(game.FPitch, kMax);
  EXPECT_EQ(game.FX, kMax);

  game.CrashGame();
  game.FRadius = kMax;
  game.FPitch = kMax;
  game.TimerTimer();
  EXPECT_EQ(game.FRadius, kMax);
  // The raised pitch saturates at kMax, which is past the limit of 15000, so it restarts at 100.
  EXPECT_EQ(game.FPitch, 100);
}

TEST(Arithmetic, ScoreNeverFallsInALongFastGame) {
  TRecordingGame game;
  CustomVelocity = 100;
  CustomAcceleration = 100;
  game.Start(lvCustom);
  game.Field = {kMax, kMax};
  game.FFieldRight = kMax;
  game.FFieldBottom = kMax;
  game.FVelX = 100;
  game.FVelY = 100;
  std::int32_t last = 0;
  for (int i = 0; i < 200000; ++i) {
    game.FX = game.FY = 1000;
    game.TimerTimer();
    ASSERT_GE(game.FScore, last);
    last = game.FScore;
  }
  // Each tick adds 100 + 100 = 200, giving 40,000,000. That is far below the int32 maximum, so an
  // exact total can be expected here instead of a saturated one.
  EXPECT_EQ(game.FScore, 200000 * 200);
}

}  // namespace
