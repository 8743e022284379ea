#include "ui/ToneEngine.h"

#include <QAbstractEventDispatcher>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr int SampleRate = 48000;
constexpr std::int64_t FramesPerMs = SampleRate / 1000;
// The stream's buffer: enough to go from one tick to the next on a single
// write, with room to spare for a late tick or a busy machine. PulseAudio
// makes it somewhat smaller (its own default is far longer); a burst sounds
// about that long after its Play call, always the same, so the tone keeps
// the ticks' rhythm.
constexpr int BufferBytes = 19200;
// The stream is topped up at each burst, once a tick, and this long after
// the last top-up when no burst came (a late tick, the end of a run). It
// never runs dry in between: after running dry, a stream plays again only
// once a whole buffer is queued, which would shift every later burst.
constexpr int PumpIntervalMs = 60;
// After the last burst has played, the stream stays open this long for the next.
constexpr std::int64_t DrainNs = 250'000'000;
// While no server is reached, a burst goes to the tone thread this often at
// most, to open a stream once the audio library has reconnected (which it
// tries every 3 s on its own, on that thread).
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
constexpr std::int64_t SettleNs = 50'000'000;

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

// The server answers the closing of a stream with a report on the sink,
// which Qt 6.4's PulseAudio backend handles on a thread of its own; if the
// program ends while that is under way, the backend aborts it. So the
// program's end (the application object's destruction) waits for the report.
std::atomic<std::int64_t> LastCloseNs{0};

void WaitForCloseReport() {
  const std::int64_t closed = LastCloseNs.load();
  if (closed == 0) return;
  const std::int64_t left = SettleNs - (NowNs() - closed);
  if (left > 0) QThread::usleep(static_cast<unsigned long>(left / 1000));
}

bool Playable(std::int32_t hertz) {
  return hertz >= MinHertz && hertz <= MaxHertz && 2 * std::int64_t{hertz} < SampleRate;
}

QAudioFormat ToneFormat() {
  QAudioFormat format;
  format.setSampleRate(SampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

std::optional<QAudioDevice> OutputDevice() {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull() || !device.isFormatSupported(ToneFormat())) return std::nullopt;
  return device;
}

class TToneOutput;

// The one thread that feeds every tone's stream, and on which the audio
// library's objects live. It sleeps until a tone gives it work or a stream
// is due for a top-up, and runs the audio library's own events (its
// reports, its reconnection to a lost server) whenever it wakes. Qt 6.4's
// PulseAudio sink keeps a 20 ms timer of its own in push mode, which does
// nothing there: sleeping outside an event loop keeps it from waking the
// thread 50 times a second.
class TToneThread : public QThread {
 public:
  TToneThread() { setObjectName(QStringLiteral("tone")); }

  // Runs `work` on the thread soon.
  void Post(std::function<void()> work) {
    {
      const std::lock_guard lock(FMutex);
      FWork.push_back(std::move(work));
    }
    FWake.notify_one();
  }

  // Runs `work` on the thread and waits until it has run.
  void Call(const std::function<void()>& work) {
    std::promise<void> done;
    Post([&] {
      work();
      done.set_value();
    });
    done.get_future().wait();
  }

  void Stop() {
    {
      const std::lock_guard lock(FMutex);
      FQuit = true;
    }
    FWake.notify_one();
    wait();
  }

  // Only on the thread.
  void Add(TToneOutput* output) { FOutputs.push_back(output); }
  void Remove(TToneOutput* output) { std::erase(FOutputs, output); }

 protected:
  void run() override;

 private:
  std::mutex FMutex;
  std::condition_variable FWake;
  std::vector<std::function<void()>> FWork;
  bool FQuit = false;
  std::vector<TToneOutput*> FOutputs;
};

// The audio stream of one tone, on the tone thread. Bursts are placed in
// the stream's frames by the time of their Play calls: the first burst of a
// run a buffer ahead of the frame playing, each later one as many frames
// after it as the time between the calls. The stream is open from the first
// burst of a run until the last has played and no new one came for a while;
// meanwhile it is topped up at each burst, and by the pump when a burst is late.
class TToneOutput : public QObject {
 public:
  // Reaches the audio server (the library connects on first use) without
  // opening a stream.
  void Prepare() { FAvailable = OutputDevice().has_value(); }

  void Play(std::int32_t hertz, std::int64_t frames, std::int64_t askedNs);

  // When the stream is due for a top-up; 0: no stream open.
  std::int64_t PumpDueNs() const { return FOutput ? FPumpDueNs : 0; }
  void Pump(std::int64_t nowNs) {
    if (FOutput && nowNs >= FPumpDueNs) TopUp();
  }
  void ReleaseRetired() { FRetired.reset(); }

  void Shutdown() {
    Stop();
    FSink.reset();
    FRetired.reset();
  }

  std::atomic<bool> FAvailable{false};

 private:
  bool Start();
  void Stop();
  void Lose();
  void TopUp();
  void Enqueue(std::int32_t hertz, std::int64_t frames);

  std::unique_ptr<QAudioSink> FSink;
  std::unique_ptr<QAudioSink> FRetired;  // a lost sink, let go outside its own signals
  QIODevice* FOutput = nullptr;          // null: no stream open
  std::int64_t FPumpDueNs = 0;
  std::int64_t FBufferFrames = 0;
  std::int64_t FWritten = 0;     // frames handed to the stream
  std::deque<qint16> FQueue;     // frames to hand over next
  std::vector<qint16> FChunk;
  bool FAnchored = false;        // the run's first burst fixed the place of the later ones
  std::int64_t FAnchorNs = 0;
  std::int64_t FAnchorFrame = 0;
  std::int64_t FSoundEnd = 0;    // the frame after the last burst
  std::int64_t FLastAskedNs = 0; // when the last burst was asked for
  std::int64_t FLastBurstFrames = 0;
  std::int64_t FLastPlayNs = 0;
};

void TToneThread::run() {
  std::unique_lock lock(FMutex);
  while (!FQuit) {
    if (FWork.empty()) {
      std::int64_t due = 0;
      for (const TToneOutput* output : FOutputs)
        if (const std::int64_t d = output->PumpDueNs(); d && (!due || d < due)) due = d;
      const auto ready = [this] { return FQuit || !FWork.empty(); };
      if (due)
        FWake.wait_until(lock, std::chrono::steady_clock::time_point(std::chrono::nanoseconds(due)), ready);
      else
        FWake.wait(lock, ready);
    }
    std::vector<std::function<void()>> work;
    work.swap(FWork);
    lock.unlock();
    // The library's events first: a reconnection that is due comes before
    // a burst that would open a stream.
    if (QAbstractEventDispatcher* events = eventDispatcher()) events->processEvents(QEventLoop::AllEvents);
    for (TToneOutput* output : FOutputs) output->ReleaseRetired();
    for (const std::function<void()>& item : work) item();
    const std::int64_t now = NowNs();
    for (TToneOutput* output : FOutputs) output->Pump(now);
    lock.lock();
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
    SharedToneThread->start();
    qAddPostRoutine(StopToneThread);
  }
  return SharedToneThread;
}

bool TToneOutput::Start() {
  if (!FSink) {
    const std::optional<QAudioDevice> device = OutputDevice();
    if (!device) {
      Lose();
      return false;
    }
    FSink = std::make_unique<QAudioSink>(*device, ToneFormat());
    connect(FSink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
      if (!FSink) return;
      // The server went away or the device failed: silent until a later try.
      if (state == QAudio::StoppedState && FSink->error() != QAudio::NoError) Lose();
      // The stream ran dry: the next burst starts a new run.
      if (state == QAudio::IdleState) FAnchored = false;
    });
  }
  FSink->setBufferSize(BufferBytes);
  FOutput = FSink->start();
  if (!FOutput) {
    Lose();
    return false;
  }
  FAvailable = true;
  FBufferFrames = FSink->bufferSize() / qsizetype{sizeof(qint16)};
  FWritten = 0;
  FSoundEnd = 0;
  FAnchored = false;
  return true;
}

void TToneOutput::Stop() {
  FQueue.clear();
  FAnchored = false;
  if (!FOutput) return;
  FOutput = nullptr;
  FSink->stop();
  LastCloseNs = NowNs();
}

void TToneOutput::Lose() {
  Stop();
  FAvailable = false;
  if (FSink) {
    FSink->disconnect(this);
    FRetired = std::move(FSink);
  }
}

// Hands the stream all the queued frames it has room for, and silence after
// them, so the stream stays full and keeps playing; ends the run once the
// last burst has played and no new one came.
void TToneOutput::TopUp() {
  FPumpDueNs = NowNs() + PumpIntervalMs * std::int64_t{1'000'000};
  const std::int64_t frames = FSink->bytesFree() / qsizetype{sizeof(qint16)};
  const std::int64_t played = FWritten - (FBufferFrames - frames);
  if (FQueue.empty() && played >= FSoundEnd && NowNs() - FLastPlayNs > DrainNs) {
    Stop();
    return;
  }
  if (frames <= 0) return;
  const std::int64_t queued = std::min<std::int64_t>(frames, static_cast<std::int64_t>(FQueue.size()));
  FChunk.assign(static_cast<std::size_t>(frames), 0);
  std::copy_n(FQueue.begin(), queued, FChunk.begin());
  const qint64 written = FOutput->write(reinterpret_cast<const char*>(FChunk.data()),
                                        frames * qint64{sizeof(qint16)});
  if (written <= 0 || !FOutput) return;
  const qint64 writtenFrames = written / qint64{sizeof(qint16)};
  FQueue.erase(FQueue.begin(), FQueue.begin() + std::min<qint64>(queued, writtenFrames));
  FWritten += writtenFrames;
}

void TToneOutput::Play(std::int32_t hertz, std::int64_t frames, std::int64_t askedNs) {
  FLastPlayNs = std::max(FLastPlayNs, askedNs);
  if (!FOutput && !Start()) return;

  // Where a burst asked for now would begin in a new run: one buffer after
  // the frame playing. Everything the stream holds was written less than a
  // buffer ahead of that frame, so that place is never taken yet.
  const std::int64_t room = FSink->bytesFree() / qsizetype{sizeof(qint16)};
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
void TToneOutput::Enqueue(std::int32_t hertz, std::int64_t frames) {
  const bool audible = Playable(hertz);
  const double step = 2.0 * std::numbers::pi * hertz / SampleRate;
  const std::int64_t fade = std::min(FadeFrames, frames / 2);
  for (std::int64_t i = 0; i < frames; ++i) {
    if (!audible) {
      FQueue.push_back(0);
      continue;
    }
    const std::int64_t edge = std::min(i, frames - 1 - i);
    const double gain =
        edge < fade ? 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(edge) / fade) : 1.0;
    FQueue.push_back(static_cast<qint16>(std::lround(Amplitude * gain * std::sin(step * i))));
  }
}

}  // namespace

struct TToneEngine::TImpl {
  TToneThread* Thread = nullptr;
  TToneOutput* Output = nullptr;  // lives on the tone thread
  QElapsedTimer SinceTry;         // the last burst sent while no server was reached
};

TToneEngine::TToneEngine() : FImpl(std::make_unique<TImpl>()) {
  FImpl->Thread = ToneThread();
  qRemovePostRoutine(WaitForCloseReport);
  qAddPostRoutine(WaitForCloseReport);
  auto* output = new TToneOutput;
  output->moveToThread(FImpl->Thread);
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
  if (SharedToneThread == thread && thread->isRunning()) {
    thread->Call([thread, output] {
      thread->Remove(output);
      output->Shutdown();
      delete output;
    });
  } else {
    output->Shutdown();
    delete output;
  }
  if (!QCoreApplication::instance()) WaitForCloseReport();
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
  FImpl->Thread->Post([output, hertz, frames, asked] { output->Play(hertz, frames, asked); });
}

bool TToneEngine::Available() const { return FImpl->Output->FAvailable; }

extern "C" IToneEngine* VornaskNewToneEngine() { return new TToneEngine; }
