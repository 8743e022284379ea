// CPU per tick of the real main window on a real X server, silent: a crash
// tick with rings of radius 100 (an arc near the field's left edge), 300 and
// 500 (arcs across the field) and 20,000 (wholly outside), against a tick of
// play, and against the least that any tick putting pixels on screen costs.
// Each is timed apart from the others, so each moves with the host's speed;
// BM_CrashBesidePlaying times a crash tick and a playing tick in turn, and
// its ratios of the pairs are the figure to compare them by.
// The program starts its own Xvfb, so it runs anywhere the game's packages
// are installed; "CPU" is the whole game process (the X connection's thread
// included), server_us what the X server spent per tick.

#include "core/Keys.h"
#include "desktop/WindowBuffers.h"
#include "ui/Field.h"
#include "ui/fMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A private X server on a display number it picks itself.
class TXServer {
 public:
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    FPid = fork();
    if (FPid == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
             "1280x1024x24", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (FPid < 0) return false;
    std::string display;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') display += c;
    close(fds[0]);
    if (display.empty()) return false;
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return true;
  }

  // CPU the server has used so far, in microseconds.
  double CpuMicroseconds() const {
    clockid_t clock;
    timespec t{};
    if (FPid <= 0 || clock_getcpuclockid(FPid, &clock) != 0 || clock_gettime(clock, &t) != 0)
      return 0;
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
  }

  ~TXServer() {
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
  }

 private:
  pid_t FPid = -1;
};

TXServer XServer;

// Everything queued: the paint pass, the updates it asks for, their paints
// and the flush to the server.
void RunPostedEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
}

// Freed before the application. The second window plays beside the first
// one's crash in BM_CrashBesidePlaying.
std::unique_ptr<TFormMain> Form, SecondForm;

// A shown window with a game started on it; the benchmarks make every tick
// themselves, so the window's own timer is stopped.
TFormMain& StartedGame(std::unique_ptr<TFormMain>& form = Form) {
  if (!form) {
    form = std::make_unique<TFormMain>();
    form->FLevel = lvMedium;
    form->FLineColor = clLime;
    form->FCycleColors = true;
    form->FSound = false;
    form->show();
    QElapsedTimer waited;
    waited.start();
    while (!(form->windowHandle() && form->windowHandle()->isExposed()) && waited.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  if (form->FState != gsReady) {
    form->FormKeyDown(vkEscape);  // pause or end
    form->FormKeyDown(vkEscape);
  }
  form->FormKeyDown(vkSpace);
  form->Timer->stop();
  QCoreApplication::processEvents();
  RunPostedEvents();
  return *form;
}

// The point of a started game leaves the field at its left edge.
void Crash(TFormMain& form) {
  form.FX = -2;
  form.FY = 269;
  form.CrashGame();
  RunPostedEvents();
}

void ReportServer(benchmark::State& state, double serverBefore) {
  state.counters["server_us"] = benchmark::Counter(XServer.CpuMicroseconds() - serverBefore,
                                                   benchmark::Counter::kAvgIterations);
}

// The game's ticks come 50 ms apart, long after the X server has put the
// last one on the screen. Back to back, a tick would find the server still
// busy with the picture before, and Qt would wait for it, which the game
// never does; between ticks, untimed, the server is let finish.
void LetTheServerFinish(benchmark::State& state) {
  state.PauseTiming();
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  QCoreApplication::processEvents();  // its notices that the pictures are shown
  state.ResumeTiming();
}

// The ticks are functions of their own, so that a profiler can count them
// alone: valgrind --tool=callgrind --toggle-collect='*CrashTick*'.
[[gnu::noinline]] void CrashTick(TFormMain& form, std::int32_t radius) {
  form.FRadius = radius - 1;  // the same ring on every tick
  form.TimerTimer();
  RunPostedEvents();
}

// +1 for a quarter of the period, -1 for half, +1 for the last quarter: the
// velocity swings between n and -n and the point comes back where it began.
std::int32_t Push(std::int64_t tick, std::int64_t n) {
  const std::int64_t phase = tick % (4 * n);
  return phase < n || phase >= 3 * n ? 1 : -1;
}

[[gnu::noinline]] void PlayingTick(TFormMain& form, std::int64_t tick) {
  form.FAccX = Push(tick, 12);
  form.FAccY = Push(tick, 10);
  form.TimerTimer();
  RunPostedEvents();
}

// The point left the field at its left edge and every tick draws the ring
// of the same radius about it.
void BM_CrashTick(benchmark::State& state) {
  TFormMain& form = StartedGame();
  Crash(form);
  const auto radius = static_cast<std::int32_t>(state.range(0));
  const double serverBefore = XServer.CpuMicroseconds();
  for (auto _ : state) {
    CrashTick(form, radius);
    LetTheServerFinish(state);
  }
  ReportServer(state, serverBefore);
}

// A tick of play: the point loops round the centre, so every tick draws a
// segment and writes a new score.
void BM_PlayingTick(benchmark::State& state) {
  TFormMain& form = StartedGame();
  std::int64_t tick = 0;
  const double serverBefore = XServer.CpuMicroseconds();
  for (auto _ : state) {
    PlayingTick(form, tick++);
    LetTheServerFinish(state);
  }
  if (form.FState != gsPlaying) state.SkipWithError("the point left the field");
  ReportServer(state, serverBefore);
}

[[gnu::noinline]] void SmallestPaint(TFormMain& form) {
  form.Field->update(QRect(400, 200, 4, 4));
  RunPostedEvents();
}

// Four pixels of the field painted again: what both ticks pay before they
// draw anything, the paint of a widget and its flush, with Qt's round trip
// to the server to learn that it has read the picture put before.
void BM_SmallestPaint(benchmark::State& state) {
  TFormMain& form = StartedGame();
  const double serverBefore = XServer.CpuMicroseconds();
  for (auto _ : state) {
    SmallestPaint(form);
    LetTheServerFinish(state);
  }
  ReportServer(state, serverBefore);
}

// What one call takes: process CPU and wall time, in microseconds.
struct TCost {
  double Cpu, Wall;
};
template <class Tick>
TCost CostOf(Tick&& tick) {
  timespec cpu0{}, cpu1{}, wall0{}, wall1{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
  clock_gettime(CLOCK_MONOTONIC, &wall0);
  tick();
  clock_gettime(CLOCK_MONOTONIC, &wall1);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
  const auto us = [](const timespec& a, const timespec& b) {
    return (b.tv_sec - a.tv_sec) * 1e6 + (b.tv_nsec - a.tv_nsec) / 1e3;
  };
  return {us(cpu0, cpu1), us(wall0, wall1)};
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// A crash tick on one window and a playing tick on another, in turn, each
// timed alone. The two share every moment of the host's speed, so the
// ratios of the pairs hold still where the ticks' own figures move.
void BM_CrashBesidePlaying(benchmark::State& state) {
  TFormMain& crashed = StartedGame(Form);
  Crash(crashed);
  TFormMain& playing = StartedGame(SecondForm);
  const auto radius = static_cast<std::int32_t>(state.range(0));
  std::vector<double> crashCpu, playingCpu, cpuRatios, wallRatios;
  std::int64_t tick = 0;
  for (auto _ : state) {
    const TCost crash = CostOf([&] { CrashTick(crashed, radius); });
    LetTheServerFinish(state);
    const TCost play = CostOf([&] { PlayingTick(playing, tick++); });
    LetTheServerFinish(state);
    crashCpu.push_back(crash.Cpu);
    playingCpu.push_back(play.Cpu);
    if (play.Cpu > 0) cpuRatios.push_back(crash.Cpu / play.Cpu);
    if (play.Wall > 0) wallRatios.push_back(crash.Wall / play.Wall);
  }
  if (playing.FState != gsPlaying) state.SkipWithError("the point left the field");
  state.counters["crash_cpu_us"] = Median(crashCpu);
  state.counters["playing_cpu_us"] = Median(playingCpu);
  state.counters["cpu_ratio"] = Median(cpuRatios);
  state.counters["wall_ratio"] = Median(wallRatios);
}

// The least of the repetitions: what a tick costs when nothing else gets in its way.
double Least(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace

BENCHMARK(BM_CrashTick)
    ->Arg(100)
    ->Arg(300)
    ->Arg(500)
    ->Arg(20'000)
    ->MeasureProcessCPUTime()
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayingTick)->MeasureProcessCPUTime()->ComputeStatistics("min", Least)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmallestPaint)->MeasureProcessCPUTime()->ComputeStatistics("min", Least)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrashBesidePlaying)
    ->Arg(100)
    ->Arg(300)
    ->Arg(500)
    ->MeasureProcessCPUTime()
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  if (!XServer.Start()) {
    std::fprintf(stderr, "could not start Xvfb\n");
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("PULSE_SERVER", "unix:/nonexistent/vornask-no-audio", 1);  // silent
  ChooseWindowBuffers();  // the pixels reach the X server as the game's do
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SecondForm.reset();
  Form.reset();
  return 0;
}
