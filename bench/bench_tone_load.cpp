// The UI thread's time loading the tone module, as the game does once its
// window's first picture is shown: the module and the audio server's client
// library under it are loaded and the engine is started; the engine then
// reaches the server on its own thread, and reached_ms tells when (from the
// start of the load). A module loads only once in a process: one iteration.
// This program, like the game, links no audio library of its own.
// Run with an audio server (scripts/services.sh).

#include "tone/Tone.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

void BM_LoadModule(benchmark::State& state) {
  TTone tone(nullptr, {QStringLiteral(VORNASK_TONE_MODULE)});
  TClock::time_point start;
  for (auto _ : state) {
    start = TClock::now();
    tone.Load();
    state.SetIterationTime(std::chrono::duration<double>(TClock::now() - start).count());
  }
  while (!tone.Available() && TClock::now() - start < std::chrono::seconds(2))
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  const double reached = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
  state.counters["reached_ms"] = tone.Available() ? reached : -1;
  state.SetLabel(!tone.Ready() ? "no module" : tone.Available() ? "audio server" : "no audio server: silent");
}
BENCHMARK(BM_LoadModule)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
