// The UI thread's time inside the tone engine's Play: the tick places its
// burst in the stream's queue and goes on, where a blocking beep would hold
// the thread for the burst's 20 ms.
// Run with an audio server (scripts/services.sh); without one the figures
// are those of the silent game.

#include "tone/ToneEngine.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace {

constexpr int TickMs = 50;
constexpr int Ticks = 60;

// Runs the event loop for a while.
void RunEvents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void Label(benchmark::State& state, const TToneEngine& tone) {
  state.SetLabel(tone.Available() ? "audio server" : "no audio server: silent");
}

// One burst per 50 ms tick, as the game plays it; only Play itself is timed.
void PlayOnEachTick(benchmark::State& state, std::int32_t firstHertz, std::int32_t step) {
  TToneEngine tone;
  RunEvents(300);  // the tone reaches the server on its own thread meanwhile
  Label(state, tone);
  std::int32_t hertz = firstHertz;
  for (auto _ : state) {
    RunEvents(TickMs);
    const auto start = std::chrono::steady_clock::now();
    tone.Play(hertz, 20);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    hertz += step;
  }
}

void BM_PlaySteadyTone(benchmark::State& state) { PlayOnEachTick(state, 1000, 0); }
BENCHMARK(BM_PlaySteadyTone)->UseManualTime()->Iterations(Ticks)->Unit(benchmark::kMicrosecond);

// The crash animation: the pitch rises by 1 Hz a tick.
void BM_PlayRisingTone(benchmark::State& state) { PlayOnEachTick(state, 1500, 1); }
BENCHMARK(BM_PlayRisingTone)->UseManualTime()->Iterations(Ticks)->Unit(benchmark::kMicrosecond);

// A pitch the device cannot play: a silent burst.
void BM_PlayUnplayable(benchmark::State& state) { PlayOnEachTick(state, -66, 0); }
BENCHMARK(BM_PlayUnplayable)->UseManualTime()->Iterations(Ticks)->Unit(benchmark::kMicrosecond);

// Bursts arriving far faster than ticks, with no event loop running
// between them: past the bound each burst is dropped.
void BM_PlayWhileStalled(benchmark::State& state) {
  TToneEngine tone;
  RunEvents(300);
  Label(state, tone);
  for (int i = 0; i < 10; ++i) tone.Play(1000, 20);
  for (auto _ : state) tone.Play(1000, 20);
}
BENCHMARK(BM_PlayWhileStalled)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
