#include "ui/ToneEngine.h"

#include "ui/PulsePlayback.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cerrno>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

namespace {

constexpr int SampleRate = 48000;
constexpr std::int64_t FramesPerMs = SampleRate / 1000;
// The stream's buffer: enough to go from one tick to the next on a single
// write, with room to spare for a late tick or a busy machine. The server
// may make it somewhat smaller (its own default is far longer); a burst
// sounds about that long after its Play call, always the same, so the tone
// keeps the ticks' rhythm.
constexpr int BufferBytes = 19200;
// The stream is topped up at each burst, once a tick, and this long after
// the last top-up when no burst came (a late tick, the end of a run). It
// never runs dry in between: after running dry, a stream plays again only
// once a whole buffer is queued, which would shift every later burst.
constexpr int PumpIntervalMs = 60;
// After the last burst has played, the stream stays open this long for the next.
constexpr std::int64_t DrainNs = 250'000'000;
// While no server is reached, a burst goes to the tone thread this often at
// most, and the thread tries to reach the server again.
constexpr qint64 RetryMs = 1000;
constexpr int MinHertz = 37;
constexpr int MaxHertz = 32767;
constexpr double Amplitude = 0.4 * 32767;
// Raised-cosine ramps at both ends of a burst, so it starts and stops without a click.
constexpr std::int64_t FadeFrames = 2 * FramesPerMs;
// Longer bursts are cut, and a burst that would end later than this after
// its due time is dropped, so nothing piles up while the sink stalls.
constexpr std::int64_t MaxBurstFrames = 100 * FramesPerMs;
constexpr std::int64_t MarginFrames = 1 * FramesPerMs;
// The least silence between the bursts of two ticks.
constexpr std::int64_t PauseFrames = 5 * FramesPerMs;

constexpr std::int64_t NsPerSecond = 1'000'000'000;

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// In two steps, so that it does not overflow however long the program runs.
std::int64_t NsToFrames(std::int64_t ns) {
  return ns / NsPerSecond * SampleRate + ns % NsPerSecond * SampleRate / NsPerSecond;
}

bool Playable(std::int32_t hertz) {
  return hertz >= MinHertz && hertz <= MaxHertz && 2 * std::int64_t{hertz} < SampleRate;
}

class TToneOutput;

// The one thread that looks after every tone's stream when their callers do
// not: it opens streams, reaches a lost server again, and tops a stream up
// when no burst came for a while (a late tick, the end of a run). While
// bursts come on time, each caller feeds its stream itself (TryDrive), and
// the thread sleeps: its pump timer is put off at each burst, which does
// not wake it.
class TToneThread {
 public:
  TToneThread();
  ~TToneThread();
  TToneThread(const TToneThread&) = delete;
  TToneThread& operator=(const TToneThread&) = delete;

  // Runs `work` on the thread soon.
  void Post(std::function<void()> work);
  // Runs `work` on the thread and waits until it has run.
  void Call(const std::function<void()>& work);
  // Runs `drive` on the caller's thread if nothing else drives the streams
  // and no work waits for the thread (which must come first); false when
  // it did not run or declined.
  template <class TDrive>
  bool TryDrive(TDrive drive) {
    const std::unique_lock driving(FDrive, std::try_to_lock);
    if (!driving) return false;
    {
      const std::lock_guard lock(FMutex);
      if (!FWork.empty() || FQuit) return false;
    }
    const bool done = drive();
    SetPumpTimer();
    return done;
  }
  void Stop();

  // Only while driving.
  void Add(TToneOutput* output) { FOutputs.push_back(output); }
  void Remove(TToneOutput* output) { std::erase(FOutputs, output); }

 private:
  void Run();
  void Wake();
  void SetPumpTimer();

  int FWakeFd = -1;  // an eventfd: work was posted
  int FPumpFd = -1;  // a timerfd: the earliest top-up due
  std::mutex FMutex;  // guards FWork and FQuit
  std::vector<std::function<void()>> FWork;
  bool FQuit = false;
  std::mutex FDrive;  // held by whoever drives the streams: the thread, or a caller
  std::vector<TToneOutput*> FOutputs;
  std::thread FThread;  // last: it runs on the members above
};

// The audio stream of one tone, driven by the tone thread or by the caller
// (see TToneThread). Bursts are placed in the stream's frames by the time of
// their Play calls: the first burst of a run a buffer ahead of the frame
// playing, each later one as many frames after it as the time between the
// calls. The stream is open from the first burst of a run until the last has
// played and no new one came for a while; meanwhile it is topped up at each
// burst, and by the pump when a burst is late.
class TToneOutput {
 public:
  // Reaches the audio server without opening a stream.
  void Prepare() { FAvailable = FServer.Connect(); }

  void Play(std::int32_t hertz, std::int64_t frames, std::int64_t askedNs);
  // Plays a burst on a stream that is open, as the caller's thread may:
  // nothing here waits for the server. False when no stream is open.
  bool PlayOnOpenStream(std::int32_t hertz, std::int64_t frames, std::int64_t askedNs);

  // When the stream is due for a top-up; 0: no stream open.
  std::int64_t PumpDueNs() const { return FServer.IsOpen() ? FPumpDueNs : 0; }
  void Pump(std::int64_t nowNs) {
    if (FServer.IsOpen() && nowNs >= FPumpDueNs) TopUp();
  }
  void Dispatch();
  // Closes the stream, if one is open.
  void Stop();

  std::atomic<bool> FAvailable{false};

 private:
  bool Start();
  void Lose();
  void TopUp();
  void Enqueue(std::int32_t hertz, std::int64_t frames);
  const std::vector<std::int16_t>& Burst(std::int32_t hertz, std::int64_t frames);

  TPulsePlayback FServer;
  std::int64_t FPumpDueNs = 0;
  std::int64_t FBufferFrames = 0;
  std::int64_t FWritten = 0;     // frames handed to the stream
  std::deque<std::int16_t> FQueue;     // frames to hand over next
  std::vector<std::int16_t> FChunk;
  // The last burst made: at a steady speed, every tick's burst is the same.
  std::vector<std::int16_t> FBurst;
  std::int32_t FBurstHertz = 0;
  bool FAnchored = false;        // the run's first burst fixed the place of the later ones
  std::int64_t FAnchorNs = 0;
  std::int64_t FAnchorFrame = 0;
  std::int64_t FSoundEnd = 0;    // the frame after the last burst
  std::int64_t FLastAskedNs = 0; // when the last burst was asked for
  std::int64_t FLastBurstFrames = 0;
  std::int64_t FLastPlayNs = 0;
};

TToneThread::TToneThread()
    : FWakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      FPumpFd(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {
  if (FWakeFd >= 0 && FPumpFd >= 0) FThread = std::thread([this] { Run(); });
}

TToneThread::~TToneThread() {
  if (FThread.joinable()) Stop();
  if (FWakeFd >= 0) close(FWakeFd);
  if (FPumpFd >= 0) close(FPumpFd);
}

void TToneThread::Post(std::function<void()> work) {
  // Without its descriptors (the process has run out) there is no thread:
  // the work runs here.
  if (!FThread.joinable()) {
    const std::lock_guard driving(FDrive);
    work();
    return;
  }
  {
    const std::lock_guard lock(FMutex);
    FWork.push_back(std::move(work));
  }
  Wake();
}

void TToneThread::Call(const std::function<void()>& work) {
  std::promise<void> done;
  Post([&] {
    work();
    done.set_value();
  });
  done.get_future().wait();
}

void TToneThread::Stop() {
  if (!FThread.joinable()) return;
  {
    const std::lock_guard lock(FMutex);
    FQuit = true;
  }
  Wake();
  FThread.join();
}

void TToneThread::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(FWakeFd, &one, sizeof one);
}

// Sets the timer to the earliest top-up due, or stops it. Only while driving.
void TToneThread::SetPumpTimer() {
  std::int64_t due = 0;
  for (const TToneOutput* output : FOutputs)
    if (const std::int64_t d = output->PumpDueNs(); d && (!due || d < due)) due = d;
  itimerspec timer{};
  if (due) {
    timer.it_value.tv_sec = due / NsPerSecond;
    timer.it_value.tv_nsec = due % NsPerSecond;
  }
  timerfd_settime(FPumpFd, TFD_TIMER_ABSTIME, &timer, nullptr);
}

void TToneThread::Run() {
  pthread_setname_np(pthread_self(), "tone");
  for (;;) {
    pollfd events[] = {{FWakeFd, POLLIN, 0}, {FPumpFd, POLLIN, 0}};
    if (poll(events, 2, -1) < 0 && errno != EINTR) return;
    std::uint64_t count = 0;
    [[maybe_unused]] ssize_t got = read(FWakeFd, &count, sizeof count);
    got = read(FPumpFd, &count, sizeof count);
    std::vector<std::function<void()>> work;
    {
      const std::lock_guard lock(FMutex);
      if (FQuit) return;
      work.swap(FWork);
    }
    const std::lock_guard driving(FDrive);
    // What the server sent first: a lost server or a stream that ran dry
    // comes before a burst.
    for (TToneOutput* output : FOutputs) output->Dispatch();
    for (const std::function<void()>& item : work) item();
    const std::int64_t now = NowNs();
    for (TToneOutput* output : FOutputs) output->Pump(now);
    SetPumpTimer();
  }
}

TToneThread* SharedToneThread = nullptr;

// It runs until the application object is destroyed.
void StopToneThread() {
  if (!SharedToneThread) return;
  SharedToneThread->Stop();
  delete SharedToneThread;
  SharedToneThread = nullptr;
}

TToneThread* ToneThread() {
  if (!SharedToneThread) {
    SharedToneThread = new TToneThread;
    qAddPostRoutine(StopToneThread);
  }
  return SharedToneThread;
}

bool TToneOutput::Start() {
  if (!FServer.Connect() || !FServer.Open(SampleRate, BufferBytes)) {
    Lose();
    return false;
  }
  FAvailable = true;
  FBufferFrames = FServer.BufferBytes() / std::int64_t{sizeof(std::int16_t)};
  FWritten = 0;
  FSoundEnd = 0;
  FAnchored = false;
  return true;
}

void TToneOutput::Stop() {
  FQueue.clear();
  FAnchored = false;
  FServer.Close();
}

// The server went away or the stream failed: silent until a later try.
void TToneOutput::Lose() {
  Stop();
  FAvailable = false;
}

void TToneOutput::Dispatch() {
  FServer.Dispatch();
  if (FServer.Lost() && (FAvailable || FServer.IsOpen())) Lose();
  // The stream ran dry: the next burst starts a new run.
  if (FServer.TakeUnderflow()) FAnchored = false;
}

// Hands the stream all the queued frames it has room for, and silence after
// them, so the stream stays full and keeps playing; ends the run once the
// last burst has played and no new one came.
void TToneOutput::TopUp() {
  FPumpDueNs = NowNs() + PumpIntervalMs * std::int64_t{1'000'000};
  const std::int64_t frames = FServer.WritableBytes() / std::int64_t{sizeof(std::int16_t)};
  const std::int64_t played = FWritten - (FBufferFrames - frames);
  if (FQueue.empty() && played >= FSoundEnd && NowNs() - FLastPlayNs > DrainNs) {
    Stop();
    return;
  }
  if (frames <= 0) return;
  const std::int64_t queued = std::min<std::int64_t>(frames, static_cast<std::int64_t>(FQueue.size()));
  FChunk.assign(static_cast<std::size_t>(frames), 0);
  std::copy_n(FQueue.begin(), queued, FChunk.begin());
  if (!FServer.Write(FChunk.data(), frames * std::int64_t{sizeof(std::int16_t)})) {
    Lose();
    return;
  }
  FQueue.erase(FQueue.begin(), FQueue.begin() + queued);
  FWritten += frames;
}

void TToneOutput::Play(std::int32_t hertz, std::int64_t frames, std::int64_t askedNs) {
  FLastPlayNs = std::max(FLastPlayNs, askedNs);
  if (!FServer.IsOpen() && !Start()) return;

  // Where a burst asked for now would begin in a new run: one buffer after
  // the frame playing. Everything the stream holds was written less than a
  // buffer ahead of that frame, so that place is never taken yet.
  const std::int64_t room = FServer.WritableBytes() / std::int64_t{sizeof(std::int16_t)};
  const std::int64_t fresh = FWritten + room + MarginFrames;
  std::int64_t due = FAnchorFrame + NsToFrames(askedNs - FAnchorNs);
  // A stream that ran ahead of the run's timing (already past this frame)
  // or fell far behind it starts a new run.
  if (!FAnchored || due < FWritten || due > fresh + FBufferFrames) {
    FAnchored = true;
    FAnchorNs = askedNs;
    FAnchorFrame = due = fresh;
  }
  const std::int64_t queueEnd = FWritten + static_cast<std::int64_t>(FQueue.size());
  // A burst that arrives while another still waits goes after it: at once
  // when it was asked for early in the other (ticks faster than their
  // bursts), else after a short pause, so that a late tick and the one
  // after it do not run into one long burst.
  std::int64_t begin = std::max(due, queueEnd);
  if (5 * (askedNs - FLastAskedNs) >= 3 * FLastBurstFrames * NsPerSecond / SampleRate)
    begin = std::max(begin, FSoundEnd + PauseFrames);
  if (begin + frames > due + MaxBurstFrames) return;
  FQueue.insert(FQueue.end(), static_cast<std::size_t>(begin - queueEnd), 0);
  Enqueue(hertz, frames);
  FSoundEnd = begin + frames;
  FLastAskedNs = askedNs;
  FLastBurstFrames = frames;
  // One top-up a tick keeps the stream full; a new stream plays once it
  // holds a whole buffer.
  TopUp();
}

bool TToneOutput::PlayOnOpenStream(std::int32_t hertz, std::int64_t frames, std::int64_t askedNs) {
  if (!FServer.IsOpen()) return false;
  Dispatch();
  if (!FServer.IsOpen()) return false;  // lost just now: the thread reaches the server again
  Play(hertz, frames, askedNs);
  return true;
}

void TToneOutput::Enqueue(std::int32_t hertz, std::int64_t frames) {
  if (!Playable(hertz)) {
    FQueue.insert(FQueue.end(), static_cast<std::size_t>(frames), 0);
    return;
  }
  const std::vector<std::int16_t>& burst = Burst(hertz, frames);
  FQueue.insert(FQueue.end(), burst.begin(), burst.end());
}

const std::vector<std::int16_t>& TToneOutput::Burst(std::int32_t hertz, std::int64_t frames) {
  if (hertz == FBurstHertz && static_cast<std::int64_t>(FBurst.size()) == frames) return FBurst;
  FBurstHertz = hertz;
  FBurst.resize(static_cast<std::size_t>(frames));
  const double step = 2.0 * std::numbers::pi * hertz / SampleRate;
  const std::int64_t fade = std::min(FadeFrames, frames / 2);
  for (std::int64_t i = 0; i < frames; ++i) {
    const std::int64_t edge = std::min(i, frames - 1 - i);
    const double gain =
        edge < fade ? 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(edge) / fade) : 1.0;
    FBurst[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(Amplitude * gain * std::sin(step * i)));
  }
  return FBurst;
}

}  // namespace

struct TToneEngine::TImpl {
  TToneThread* Thread = nullptr;
  TToneOutput* Output = nullptr;  // driven by the tone thread, or by Play through TryDrive
  QElapsedTimer SinceTry;         // the last burst sent while no server was reached
};

TToneEngine::TToneEngine() : FImpl(std::make_unique<TImpl>()) {
  FImpl->Thread = ToneThread();
  auto* output = new TToneOutput;
  FImpl->Output = output;
  TToneThread* thread = FImpl->Thread;
  thread->Post([thread, output] {
    thread->Add(output);
    output->Prepare();
  });
}

TToneEngine::~TToneEngine() {
  TToneOutput* output = FImpl->Output;
  TToneThread* thread = FImpl->Thread;
  if (SharedToneThread == thread) {
    thread->Call([thread, output] {
      thread->Remove(output);
      output->Stop();
      delete output;
    });
  } else {
    output->Stop();
    delete output;
  }
}

void TToneEngine::Play(std::int32_t hertz, std::int32_t milliseconds) {
  if (milliseconds <= 0) return;
  // With no server, a burst now and then tries to reach it again.
  if (!Available()) {
    if (FImpl->SinceTry.isValid() && !FImpl->SinceTry.hasExpired(RetryMs)) return;
    FImpl->SinceTry.start();
  }
  const std::int64_t frames = std::min(milliseconds * FramesPerMs, MaxBurstFrames);
  const std::int64_t asked = NowNs();
  TToneOutput* output = FImpl->Output;
  // On time, the burst goes straight into the open stream: no other thread wakes.
  if (FImpl->Thread->TryDrive([&] { return output->PlayOnOpenStream(hertz, frames, asked); })) return;
  FImpl->Thread->Post([output, hertz, frames, asked] { output->Play(hertz, frames, asked); });
}

bool TToneEngine::Available() const { return FImpl->Output->FAvailable; }

extern "C" IToneEngine* VornaskNewToneEngine() { return new TToneEngine; }
