#include "ui/Tone.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

namespace {

constexpr int SampleRate = 48000;
constexpr std::int64_t FramesPerMs = SampleRate / 1000;
// About 50 ms of mono 16-bit samples, so the tone follows its tick closely
// (PulseAudio's own default buffer is far longer).
constexpr int BufferBytes = 4800;
// The stream is topped up this often and never runs dry between ticks: a
// write into a stream that has run dry can sit unplayed for a long time.
constexpr int PumpIntervalMs = 5;
constexpr int MinHertz = 37;
constexpr int MaxHertz = 32767;
constexpr double Amplitude = 0.4 * 32767;
// Raised-cosine ramps at both ends of a burst, so it starts and stops without a click.
constexpr std::int64_t FadeFrames = 2 * FramesPerMs;
// Longer bursts are cut, and a burst that would end later than this after
// its due time is dropped, so nothing piles up while the sink stalls.
constexpr std::int64_t MaxBurstFrames = 100 * FramesPerMs;
constexpr std::int64_t MarginFrames = 1 * FramesPerMs;
constexpr qint64 SettleMs = 50;

constexpr std::int64_t NsPerSecond = 1'000'000'000;

// In two steps, so that neither overflows however long the program runs.
std::int64_t FramesToNs(std::int64_t frames) {
  return frames / SampleRate * NsPerSecond + frames % SampleRate * NsPerSecond / SampleRate;
}
std::int64_t NsToFrames(std::int64_t ns) {
  return ns / NsPerSecond * SampleRate + ns % NsPerSecond * SampleRate / NsPerSecond;
}

// The server answers the closing of a stream with a report on the sink,
// which Qt 6.4's PulseAudio backend handles on a thread of its own; if the
// program ends while that is under way, the backend aborts it. So the
// program's end (the application object's destruction) waits for the report.
QElapsedTimer& LastClose() {
  static QElapsedTimer closed;
  return closed;
}

void WaitForCloseReport() {
  if (!LastClose().isValid()) return;
  const qint64 left = SettleMs - LastClose().elapsed();
  if (left > 0) QThread::msleep(static_cast<unsigned long>(left));
}

bool Playable(std::int32_t hertz) {
  return hertz >= MinHertz && hertz <= MaxHertz && 2 * std::int64_t{hertz} < SampleRate;
}

// Which frame of the stream is playing at a given moment. The server takes
// samples in blocks, and the free room shows each block only when the pump
// looks, a little late; so the earliest-looking block marks the true pace.
// That mark creeps later very slowly, to follow a sound card whose clock is
// a little slow, and moves at once when all recent blocks say it is wrong
// (after a stall).
class TPlayClock {
 public:
  // `consumed`: frames the server has taken so far; `nowNs` on the tone's clock.
  void Observe(std::int64_t nowNs, std::int64_t consumed) {
    if (consumed <= FLastConsumed) return;
    FLastConsumed = consumed;
    const std::int64_t start = nowNs - FramesToNs(consumed);
    FRecent[FNext] = start;
    FNext = (FNext + 1) % Window;
    FCount = std::min(FCount + 1, Window);
    if (FCount == 1) FStart = start;
    FStart = std::min(FStart + CreepNs, start);
    const std::int64_t recent = *std::min_element(FRecent.begin(), FRecent.begin() + FCount);
    if (FCount == Window && recent > FStart + StaleNs) FStart = recent;
  }

  bool Running() const { return FCount > 0; }

  // Frames played by `nowNs`; only while Running().
  std::int64_t Position(std::int64_t nowNs) const {
    return NsToFrames(nowNs - FStart);
  }

 private:
  static constexpr int Window = 32;                  // blocks, about 0.4 s
  static constexpr std::int64_t CreepNs = 2'000;     // per block: 160 ppm
  static constexpr std::int64_t StaleNs = 6'000'000; // more than the pump's period
  std::array<std::int64_t, Window> FRecent{};  // the moment of frame 0, as each recent block saw it
  int FCount = 0;
  int FNext = 0;
  std::int64_t FStart = 0;
  std::int64_t FLastConsumed = 0;
};

}  // namespace

struct TTone::TImpl {
  std::unique_ptr<QAudioSink> Sink;
  QIODevice* Output = nullptr;  // null: silent
  QTimer Pump;
  QElapsedTimer Since;
  TPlayClock Clock;
  std::int64_t BufferFrames = 0;
  std::int64_t Written = 0;     // frames handed to the stream
  std::deque<qint16> Queue;     // frames to hand over next
  std::vector<qint16> Chunk;

  void Open();
  void Close();
  void TopUp();
  std::int64_t DueFrame() const;
  void Enqueue(std::int32_t hertz, std::int64_t frames);
};

void TTone::TImpl::Open() {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return;
  QAudioFormat format;
  format.setSampleRate(SampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) return;

  Sink = std::make_unique<QAudioSink>(device, format);
  Sink->setBufferSize(BufferBytes);
  Output = Sink->start();
  if (!Output) {
    Sink.reset();
    return;
  }
  BufferFrames = Sink->bufferSize() / qsizetype{sizeof(qint16)};
  qRemovePostRoutine(WaitForCloseReport);
  qAddPostRoutine(WaitForCloseReport);
  // The server went away or the device failed: from now on the game is silent.
  QObject::connect(Sink.get(), &QAudioSink::stateChanged, Sink.get(), [this](QAudio::State state) {
    if (state == QAudio::StoppedState && Sink->error() != QAudio::NoError) Close();
  });
  Since.start();
  Pump.setTimerType(Qt::PreciseTimer);
  Pump.setInterval(PumpIntervalMs);
  QObject::connect(&Pump, &QTimer::timeout, [this] { TopUp(); });
  Pump.start();
  TopUp();
}

void TTone::TImpl::Close() {
  Pump.stop();
  Output = nullptr;
  Queue.clear();
}

// Hands the stream all the queued frames it has room for, and silence after
// them, so the stream stays full and keeps playing.
void TTone::TImpl::TopUp() {
  if (!Output) return;
  const qsizetype frames = Sink->bytesFree() / qsizetype{sizeof(qint16)};
  Clock.Observe(Since.nsecsElapsed(), Written - (BufferFrames - frames));
  if (frames <= 0) return;
  const qsizetype queued = std::min<qsizetype>(frames, static_cast<qsizetype>(Queue.size()));
  Chunk.assign(static_cast<std::size_t>(frames), 0);
  std::copy_n(Queue.begin(), queued, Chunk.begin());
  const qint64 written = Output->write(reinterpret_cast<const char*>(Chunk.data()),
                                       frames * qsizetype{sizeof(qint16)});
  if (written <= 0) return;
  const qint64 writtenFrames = written / qint64{sizeof(qint16)};
  Queue.erase(Queue.begin(), Queue.begin() + std::min<qint64>(queued, writtenFrames));
  Written += writtenFrames;
}

// The frame where a burst asked for now begins: one buffer's length after
// the frame playing now, whatever the phase of the pump and of the server's
// blocks. Everything the stream holds was written less than a buffer ahead
// of the frame playing, so that place is never taken yet.
std::int64_t TTone::TImpl::DueFrame() const {
  if (!Clock.Running()) return Written;
  const std::int64_t playing = std::min(Clock.Position(Since.nsecsElapsed()), Written);
  return playing + BufferFrames + MarginFrames;
}

void TTone::TImpl::Enqueue(std::int32_t hertz, std::int64_t frames) {
  const bool audible = Playable(hertz);
  const double step = 2.0 * std::numbers::pi * hertz / SampleRate;
  const std::int64_t fade = std::min(FadeFrames, frames / 2);
  for (std::int64_t i = 0; i < frames; ++i) {
    if (!audible) {
      Queue.push_back(0);
      continue;
    }
    const std::int64_t edge = std::min(i, frames - 1 - i);
    const double gain =
        edge < fade ? 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(edge) / fade) : 1.0;
    Queue.push_back(static_cast<qint16>(std::lround(Amplitude * gain * std::sin(step * i))));
  }
}

TTone::TTone(QObject* parent) : QObject(parent), FImpl(std::make_unique<TImpl>()) {
  FImpl->Open();
}

TTone::~TTone() {
  if (!FImpl->Sink) return;
  FImpl->Sink->disconnect();
  FImpl->Close();
  FImpl->Sink->stop();
  LastClose().start();
  if (!QCoreApplication::instance()) WaitForCloseReport();
}

void TTone::Play(std::int32_t hertz, std::int32_t milliseconds) {
  if (!FImpl->Output || milliseconds <= 0) return;
  const std::int64_t frames = std::min(milliseconds * FramesPerMs, MaxBurstFrames);
  const std::int64_t due = FImpl->DueFrame();
  const std::int64_t queueEnd = FImpl->Written + static_cast<std::int64_t>(FImpl->Queue.size());
  // A burst that arrives while another still waits goes after it.
  const std::int64_t begin = std::max(due, queueEnd);
  if (begin + frames > due + MaxBurstFrames) return;
  FImpl->Queue.insert(FImpl->Queue.end(), static_cast<std::size_t>(begin - queueEnd), 0);
  FImpl->Enqueue(hertz, frames);
}

bool TTone::Available() const { return FImpl->Output != nullptr; }

// The meta-object code of TTone, compiled here so the tone links on its own.
#include "moc_Tone.cpp"
