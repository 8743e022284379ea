// Cost of one tick with its paint and window update on Qt's offscreen
// platform (always: the names say so), early in a game and after 100,000
// ticks: it must not grow with the trail. The same tick whose paint copies
// the whole field, as a program that repainted everything would, is what it
// is set against; the last lines of the output give that ratio. No screen is
// involved; bench_crash_x11 times the ticks on a real X server.

#include "core/Keys.h"
#include "ui/Field.h"
#include "ui/fMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class TBenchFormMain : public TFormMain {
 public:
  using TFormMain::RepaintField;
  using TFormMain::ShowScore;
  std::int64_t Ticks = 0;  // steered so far
};

// Everything queued: the paint pass, the updates it asks for and their paints.
void RunPostedEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
}

// +1 for a quarter of the period, -1 for half, +1 for the last quarter: the
// velocity swings between n and -n and the point comes back where it began.
std::int32_t Push(std::int64_t tick, std::int64_t n) {
  const std::int64_t phase = tick % (4 * n);
  return phase < n || phase >= 3 * n ? 1 : -1;
}

// The point loops round the centre (about 150 pixels across and 100 down)
// in the same figure from the first tick on, so early and late ticks draw
// segments of the same lengths and only the trail behind them differs.
void Steer(TBenchFormMain& form) {
  form.FAccX = Push(form.Ticks, 12);
  form.FAccY = Push(form.Ticks, 10);
  ++form.Ticks;
}

void StartGame(TBenchFormMain& form, std::int64_t ticks) {
  form.FLevel = lvMedium;
  form.FLineColor = clLime;
  form.FCycleColors = true;
  form.FSound = false;
  form.show();
  QElapsedTimer waited;
  waited.start();
  while (!(form.windowHandle() && form.windowHandle()->isExposed()) && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  RunPostedEvents();
  form.FormKeyDown(vkSpace);
  // The benchmark makes every tick itself; the window's own timer would add
  // ticks whenever some other game's window waits for the event loop.
  form.Timer->stop();
  RunPostedEvents();
  for (std::int64_t i = 0; i < ticks; ++i) {
    Steer(form);
    form.TimerTimer();
    RunPostedEvents();
  }
}

// A game after the given number of ticks. A long game is played once and
// shared by every run that asks for it; a short one is new for each run, so
// it stays short.
std::map<std::int64_t, std::unique_ptr<TBenchFormMain>> Games;  // freed before the application

TBenchFormMain& Game(std::int64_t ticks) {
  std::unique_ptr<TBenchFormMain>& game = Games[ticks];
  if (!game || ticks < 1000) {
    game = std::make_unique<TBenchFormMain>();
    StartGame(*game, ticks);
  }
  return *game;
}

void Tick(TBenchFormMain& form, bool wholeField) {
  Steer(form);
  form.TimerTimer();
  // Joins the paint pass's own update of what the segment touched.
  if (wholeField) form.Field->update();
  RunPostedEvents();
}

// The whole tick: game step, score caption, trail segment, window updates of
// what they touched.
void BM_OffscreenTick(benchmark::State& state) {
  TBenchFormMain& form = Game(state.range(0));
  for (auto _ : state) Tick(form, false);
  if (form.FState != gsPlaying) state.SkipWithError("the point left the field");
}

// The same tick, with the whole field copied by its paint.
void BM_OffscreenTickWholeField(benchmark::State& state) {
  TBenchFormMain& form = Game(state.range(0));
  for (auto _ : state) Tick(form, true);
  if (form.FState != gsPlaying) state.SkipWithError("the point left the field");
}

// The trail's part of a tick: the point moves, the field is asked to
// repaint, the segment is painted into the window.
void BM_OffscreenTrailSegment(benchmark::State& state) {
  TBenchFormMain& form = Game(state.range(0));
  for (auto _ : state) {
    Steer(form);
    form.FVelX += form.FAccX;
    form.FVelY += form.FAccY;
    form.FX += form.FVelX;
    form.FY += form.FVelY;
    TFormMain::ClampVector(form.FVelX, form.FVelY, form.FMaxVelocity);
    form.RepaintField();
    RunPostedEvents();
  }
  if (form.FX < 0 || form.FX > 792 || form.FY < 0 || form.FY > 539)
    state.SkipWithError("the point left the field");
}

// The parts of a tick that cost, on their own. The score caption: measured,
// painted (shadow, then text) and put in the window, for a score of the size
// the early game has.
void BM_OffscreenScoreCaption(benchmark::State& state) {
  TBenchFormMain& form = Game(10);
  std::int32_t score = 1000;
  for (auto _ : state) {
    form.ShowScore(score += 17);
    RunPostedEvents();
  }
}

// Painting the whole field into the offscreen window, with no drawing: what
// the tick painting the whole field adds to the tick.
void BM_OffscreenWholeFieldCopy(benchmark::State& state) {
  TBenchFormMain& form = Game(10);
  for (auto _ : state) {
    form.Field->update();
    RunPostedEvents();
  }
}

// The least any window update costs: one pixel of the field painted into
// the offscreen window.
void BM_OffscreenPixelUpdate(benchmark::State& state) {
  TBenchFormMain& form = Game(10);
  for (auto _ : state) {
    form.Field->update(0, 0, 1, 1);
    RunPostedEvents();
  }
}

// The console output, then for each game length how many times the tick
// painting the whole field costs the real tick (CPU time, the median of the
// repetitions).
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  TRatioReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        FTimes[run.run_name.str()].push_back(run.GetAdjustedCPUTime());
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* ticks : {"10", "100000"}) {
      const double real = Median("BM_OffscreenTick/" + std::string(ticks));
      const double whole = Median("BM_OffscreenTickWholeField/" + std::string(ticks));
      if (real > 0 && whole > 0)
        std::printf("after %s ticks: tick %.1f us, tick painting the whole field %.1f us, %.1fx\n",
                    ticks, real, whole, whole / real);
    }
  }

 private:
  double Median(const std::string& name) {
    std::vector<double>& times = FTimes[name];
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  }

  std::map<std::string, std::vector<double>> FTimes;
};

}  // namespace

BENCHMARK(BM_OffscreenTick)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OffscreenTickWholeField)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OffscreenTrailSegment)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OffscreenScoreCaption)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OffscreenWholeFieldCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OffscreenPixelUpdate)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Games.clear();
  return 0;
}
