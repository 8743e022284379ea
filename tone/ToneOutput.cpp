#include "tone/ToneOutput.h"

#include <pulse/mainloop-api.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int SampleRate = 48000;
constexpr std::int64_t FramesPerMs = SampleRate / 1000;
// The stream's buffer: enough to go from one tick to the next on a single
// write, with room to spare for a late tick or a busy machine. The server
// may make it somewhat smaller (its own default is far longer); a burst
// sounds about that long after its Play call, always the same, so the tone
// keeps the ticks' rhythm.
constexpr int BufferBytes = 19200;
// The server asks for more once this much has played: longer than a tick,
// so it asks less often than the ticks come (its room opens only then, and
// the loop's thread writes into it), yet a late tick or the end of a run
// leaves the stream full enough.
constexpr int RequestBytes = 60 * FramesPerMs * sizeof(std::int16_t);
// After the last burst has played, the stream stays open this long for the next.
constexpr std::int64_t DrainNs = 250'000'000;
// While bursts are asked for and no server is reached, it is tried again this often at most.
constexpr std::int64_t RetryNs = 2'000'000'000;
constexpr int MinHertz = 37;
constexpr int MaxHertz = 32767;
// Longer bursts are cut, and a burst that would end later than this after
// its due time is dropped, so nothing piles up while the sink stalls.
constexpr std::int64_t MaxBurstFrames = 100 * FramesPerMs;
constexpr std::int64_t MarginFrames = 1 * FramesPerMs;
// The least silence between the bursts of two ticks.
constexpr std::int64_t PauseFrames = 5 * FramesPerMs;
// Bursts asked for while the stream opens (a few milliseconds) that are kept.
constexpr std::size_t MaxWaiting = 8;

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

}  // namespace

TToneOutput::TToneOutput(pa_mainloop_api* api) : FApi(api), FServer(api, *this), FBurst(SampleRate) {
  FRetry = FApi->time_new(
      FApi, nullptr, [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
        static_cast<TToneOutput*>(self)->TryNow();
      },
      this);
  FTidy = FApi->defer_new(
      FApi, [](pa_mainloop_api*, pa_defer_event*, void* self) { static_cast<TToneOutput*>(self)->Tidy(); }, this);
  FApi->defer_enable(FTidy, 0);
  TryLater(0);
}

TToneOutput::~TToneOutput() {
  FServer.Disconnect();
  FApi->time_free(FRetry);
  FApi->defer_free(FTidy);
}

// Every attempt to reach the server runs on the loop, never in Play.
void TToneOutput::TryLater(std::int64_t delayNs) {
  FRetryDue = true;
  timeval when{};
  pa_gettimeofday(&when);
  FApi->time_restart(FRetry, pa_timeval_add(&when, static_cast<pa_usec_t>(delayNs / 1000)));
}

void TToneOutput::TryWhenDue() { TryLater(std::max<std::int64_t>(0, FLastTryNs + RetryNs - NowNs())); }

void TToneOutput::TryNow() {
  FRetryDue = false;
  FFailed = false;
  FLastTryNs = NowNs();
  FServer.Connect();
}

void TToneOutput::Reached() { FAvailable = true; }

// The server went away or the stream failed: silent until a later attempt.
void TToneOutput::Failed() {
  FAvailable = false;
  FFailed = true;
  FApi->defer_enable(FTidy, 1);
}

// After a failure the connection is given up, and tried again while bursts
// are asked for; once a run has drained, its stream is closed.
void TToneOutput::Tidy() {
  FApi->defer_enable(FTidy, 0);
  if (FFailed) {
    FFailed = false;
    EndRun();
    FServer.Disconnect();
    if (NowNs() - FLastPlayNs < DrainNs && !FRetryDue) TryWhenDue();
    return;
  }
  if (FServer.IsReady() && Drained(RoomFrames())) EndRun();
}

void TToneOutput::EndRun() {
  FServer.Close();
  FWaiting.clear();
  FQueue.clear();
  FAnchored = false;
}

void TToneOutput::StreamReady() {
  FBufferFrames = FServer.BufferBytes() / std::int64_t{sizeof(std::int16_t)};
  FWritten = 0;
  FSoundEnd = 0;
  FAnchored = false;
  const std::int64_t room = RoomFrames();
  for (const TWaiting& burst : FWaiting) Place(burst.Hertz, burst.Frames, burst.AskedNs, room);
  FWaiting.clear();
  TopUp(room);
}

void TToneOutput::WantsData() { TopUp(RoomFrames()); }

// The next burst starts a new run.
void TToneOutput::RanDry() { FAnchored = false; }

void TToneOutput::Play(std::int32_t hertz, std::int32_t milliseconds, std::int64_t askedNs) {
  FLastPlayNs = std::max(FLastPlayNs, askedNs);
  if (!FServer.Connected()) {
    if (!FServer.HasConnection() && !FRetryDue) TryWhenDue();
    return;
  }
  const std::int64_t frames = std::min(milliseconds * FramesPerMs, MaxBurstFrames);
  if (!FServer.IsOpen()) FServer.Open(SampleRate, BufferBytes, RequestBytes);
  if (!FServer.IsReady()) {
    if (FWaiting.size() < MaxWaiting) FWaiting.push_back({hertz, frames, askedNs});
    return;
  }
  const std::int64_t room = RoomFrames();
  Place(hertz, frames, askedNs, room);
  // One top-up a tick keeps the stream full; a new stream plays once it
  // holds a whole buffer.
  TopUp(room);
}

// Each of the stream's calls checks that the process has not forked, a
// system call; its room changes only as the loop handles the server's
// messages, never while one of these runs, so it is read once.
std::int64_t TToneOutput::RoomFrames() const {
  return FServer.WritableBytes() / std::int64_t{sizeof(std::int16_t)};
}

void TToneOutput::Place(std::int32_t hertz, std::int64_t frames, std::int64_t askedNs,
                        std::int64_t room) {
  // Where a burst asked for now would begin in a new run: one buffer after
  // the frame playing. Everything the stream holds was written less than a
  // buffer ahead of that frame, so that place is never taken yet.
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
}

void TToneOutput::Enqueue(std::int32_t hertz, std::int64_t frames) {
  if (!Playable(hertz)) {
    FQueue.insert(FQueue.end(), static_cast<std::size_t>(frames), 0);
    return;
  }
  const std::vector<std::int16_t>& burst = FBurst.Make(hertz, frames);
  FQueue.insert(FQueue.end(), burst.begin(), burst.end());
}

// The last burst has played and no new one came for a while.
bool TToneOutput::Drained(std::int64_t room) const {
  const std::int64_t played = FWritten - (FBufferFrames - room);
  return FQueue.empty() && played >= FSoundEnd && NowNs() - FLastPlayNs > DrainNs;
}

// Hands the stream all the queued frames it has room for, and silence after
// them, so the stream stays full and keeps playing; once drained, the run
// ends on the loop.
void TToneOutput::TopUp(std::int64_t room) {
  if (Drained(room)) {
    FApi->defer_enable(FTidy, 1);
    return;
  }
  if (room <= 0) return;
  const std::int64_t queued = std::min<std::int64_t>(room, static_cast<std::int64_t>(FQueue.size()));
  FChunk.assign(static_cast<std::size_t>(room), 0);
  std::copy_n(FQueue.begin(), queued, FChunk.begin());
  if (!FServer.Write(FChunk.data(), room * std::int64_t{sizeof(std::int16_t)})) {
    Failed();
    return;
  }
  FQueue.erase(FQueue.begin(), FQueue.begin() + queued);
  FWritten += room;
}
