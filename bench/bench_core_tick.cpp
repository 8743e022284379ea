// Cost of one tick of the game model, early and late in a game: it must not
// grow with the length of the game.

#include "core/Game.h"

#include <benchmark/benchmark.h>

namespace {

class TSilentGame : public TGame {
 public:
  std::int64_t Requests = 0;

  // Steers towards the centre like a player circling it, so a game of any
  // length stays inside the field.
  void Steer() {
    FAccX = FX < 396 ? 1 : -1;
    FAccY = FY < 269 ? 1 : -1;
  }

 protected:
  void ShowStatusText(const std::string&) override {}
  void ShowScore(std::int32_t score) override { benchmark::DoNotOptimize(score); }
  void RepaintField() override { ++Requests; }
  void RepaintWindow() override { ++Requests; }
  void ClearWindow() override {}
  void DrawStartMarker() override {}
  void TickOn() override {}
  void TickOff() override {}
  void Tone(std::int32_t hertz, std::int32_t) override { benchmark::DoNotOptimize(hertz); }
  TSize FieldSize() override { return {792, 539}; }
  TPoint CursorInField() override { return {0, 0}; }
  void ShowHelp() override {}
  void EndProgram() override {}
  void HiscoreEntry() override {}
};

void PrepareGame(TSilentGame& game, std::int64_t ticks, bool crashed) {
  game.FLevel = lvMedium;
  game.FSound = true;
  game.FCycleColors = true;
  game.StartGame();
  for (std::int64_t i = 0; i < ticks; ++i) {
    game.Steer();
    game.TimerTimer();
  }
  if (crashed) game.CrashGame();
}

void BM_TickPlaying(benchmark::State& state) {
  TSilentGame game;
  PrepareGame(game, state.range(0), false);
  for (auto _ : state) {
    game.Steer();
    game.TimerTimer();
  }
  if (game.FState != gsPlaying) state.SkipWithError("the point left the field");
}

void BM_TickCrashed(benchmark::State& state) {
  TSilentGame game;
  PrepareGame(game, state.range(0), true);
  for (std::int64_t i = 0; i < state.range(0); ++i) game.TimerTimer();
  for (auto _ : state) game.TimerTimer();
}

}  // namespace

BENCHMARK(BM_TickPlaying)->Arg(10)->Arg(1000000);
BENCHMARK(BM_TickCrashed)->Arg(10)->Arg(1000000);
BENCHMARK_MAIN();
