// Cost of one tick with its paint and screen update on the offscreen
// platform, early in a game and after 100,000 ticks: it must not grow with
// the trail. The trail's own part (one segment painted and put on screen)
// is set against putting the whole field on screen once.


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
#include <map>
#include <memory>

namespace {

class TBenchFormMain : public TFormMain {
 public:
  using TFormMain::RepaintField;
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

// The whole tick: game step, score caption, trail segment, screen updates.
void BM_TickWithPaint(benchmark::State& state) {
  TBenchFormMain& form = Game(state.range(0));
  for (auto _ : state) {
    Steer(form);
    form.TimerTimer();
    RunPostedEvents();
  }
  if (form.FState != gsPlaying) state.SkipWithError("the point left the field");
}

// The trail's part of a tick: the point moves, the field is asked to
// repaint, the segment is painted and put on screen.
void BM_TrailSegment(benchmark::State& state) {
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

// The least that painting the whole field costs: copying all of it to the screen.
void BM_WholeFieldOnScreen(benchmark::State& state) {
  TBenchFormMain& form = Game(0);
  for (auto _ : state) {
    form.Field->update();
    RunPostedEvents();
  }
}

}  // namespace

BENCHMARK(BM_TickWithPaint)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrailSegment)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFieldOnScreen)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Games.clear();
  return 0;
}
