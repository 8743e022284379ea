/*
 * Runs a PulseAudio context and at most one stream on a private main loop. The callbacks fire on
 * the calling thread, inside library calls, so the flags they set are plain bools without a lock.
 * Connect has to succeed before Open, and Open before Write; RunUntil, Dispatch and Write turn the
 * loop. A failure sets FLost, and Open, WritableBytes and Write then refuse until Connect builds a
 * new context.
 */
#include "ui/PulsePlayback.h"

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include <chrono>

namespace {

// How long reaching the server or opening a stream may hold the thread.
constexpr std::int64_t ConnectTimeoutUs = 2'000'000;
// Rounds of what is ready, at most, in one Dispatch.
constexpr int DispatchRounds = 16;

std::int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool Failed(pa_context_state_t state) { return state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED; }
bool Failed(pa_stream_state_t state) { return state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED; }

}  // namespace

TPulsePlayback::TPulsePlayback() : FLoop(pa_mainloop_new()) {}

TPulsePlayback::~TPulsePlayback() {
  Disconnect();
  if (FLoop) pa_mainloop_free(FLoop);
}

// Runs the connection until `done` or the connection fails or the time is up.
template <class TDone>
bool TPulsePlayback::RunUntil(TDone done) {
  // One deadline covers the whole wait, however many events arrive: if the first pass takes
  // 300,000 us, the next poll may sleep 1,700,000 us at most.
  const std::int64_t deadline = NowUs() + ConnectTimeoutUs;
  while (!done()) {
    // Callbacks set FLost during the dispatch below, so a failure ends the wait at the next pass
    // instead of at the deadline.
    if (FLost) return false;
    const std::int64_t left = deadline - NowUs();
    if (left <= 0) return false;
    if (pa_mainloop_prepare(FLoop, static_cast<int>(left)) < 0 || pa_mainloop_poll(FLoop) < 0 ||
        pa_mainloop_dispatch(FLoop) < 0)
      return false;
  }
  return true;
}

bool TPulsePlayback::Connect() {
  if (Connected()) return true;
  // A failed context cannot be connected again, so what is left of it, stream included, goes
  // before a new one is made.
  Disconnect();
  if (!FLoop) return false;
  FContext = pa_context_new(pa_mainloop_get_api(FLoop), "Vornask");
  if (!FContext) return false;
  // Has to be cleared before RunUntil, which would otherwise give up at once on the old loss.
  FLost = false;
  pa_context_set_state_callback(
      FContext,
      [](pa_context* context, void* self) {
        if (Failed(pa_context_get_state(context))) static_cast<TPulsePlayback*>(self)->FLost = true;
      },
      this);
  // A refused connect is only recorded here; RunUntil then returns false, and the branch below
  // does the clean-up for every kind of failure.
  if (pa_context_connect(FContext, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) FLost = true;
  if (!RunUntil([this] { return pa_context_get_state(FContext) == PA_CONTEXT_READY; })) {
    Disconnect();
    // A timeout fires no failure callback, so it is marked as a loss here.
    FLost = true;
    return false;
  }
  return true;
}

bool TPulsePlayback::Connected() const {
  return FContext && !FLost && pa_context_get_state(FContext) == PA_CONTEXT_READY;
}

void TPulsePlayback::Disconnect() {
  Close();
  if (!FContext) return;
  // Detached first, because disconnecting moves the context to the terminated state, which the
  // callback would record as a loss.
  pa_context_set_state_callback(FContext, nullptr, nullptr);
  pa_context_disconnect(FContext);
  pa_context_unref(FContext);
  FContext = nullptr;
}

bool TPulsePlayback::Open(int sampleRate, int bufferBytes) {
  Close();
  if (!Connected()) return false;
  const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sampleRate), 1};
  FStream = pa_stream_new(FContext, "tone", &spec, nullptr);
  if (!FStream) return false;
  pa_stream_set_state_callback(
      FStream,
      [](pa_stream* stream, void* self) {
        // A terminated stream is not counted as a loss, unlike a terminated context; Open checks
        // for that state itself.
        if (pa_stream_get_state(stream) == PA_STREAM_FAILED) static_cast<TPulsePlayback*>(self)->FLost = true;
      },
      this);
  pa_stream_set_underflow_callback(
      FStream, [](pa_stream*, void* self) { static_cast<TPulsePlayback*>(self)->FUnderflow = true; }, this);
  // The server picks the request size, the start threshold and the limit.
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  buffer.tlength = static_cast<std::uint32_t>(bufferBytes);
  buffer.prebuf = static_cast<std::uint32_t>(-1);
  buffer.minreq = static_cast<std::uint32_t>(-1);
  buffer.fragsize = static_cast<std::uint32_t>(-1);
  // With PA_STREAM_ADJUST_LATENCY the server fits the device's own latency into tlength, so
  // bufferBytes stands for roughly the whole delay and not just the stream's share.
  if (pa_stream_connect_playback(FStream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0 ||
      !RunUntil([this] {
        const pa_stream_state_t state = pa_stream_get_state(FStream);
        return state == PA_STREAM_READY || Failed(state);
      }) ||
      pa_stream_get_state(FStream) != PA_STREAM_READY) {
    Close();
    return false;
  }
  // The server may grant another length than the one asked for, so callers have to reckon with
  // BufferBytes().
  FBufferBytes = pa_stream_get_buffer_attr(FStream)->tlength;
  FUnderflow = false;
  return true;
}

void TPulsePlayback::Close() {
  if (!FStream) return;
  pa_stream_set_state_callback(FStream, nullptr, nullptr);
  pa_stream_set_underflow_callback(FStream, nullptr, nullptr);
  pa_stream_disconnect(FStream);
  pa_stream_unref(FStream);
  FStream = nullptr;
  FBufferBytes = 0;
  // Sends the closing now: the thread may sleep for long after it.
  Dispatch();
}

void TPulsePlayback::Dispatch() {
  if (!FLoop) return;
  // Each round returns without waiting, and the limit keeps a steady flow of events from holding
  // the caller.
  for (int round = 0; round < DispatchRounds; ++round)
    if (pa_mainloop_iterate(FLoop, 0, nullptr) <= 0) break;
}

std::int64_t TPulsePlayback::WritableBytes() const {
  if (!FStream || FLost) return 0;
  const std::size_t bytes = pa_stream_writable_size(FStream);
  // The library reports an error as the largest size_t; it becomes 0, so callers see no room
  // instead of a huge or negative count.
  return bytes == static_cast<std::size_t>(-1) ? 0 : static_cast<std::int64_t>(bytes);
}

bool TPulsePlayback::Write(const void* data, std::int64_t bytes) {
  if (!FStream || FLost) return false;
  // With no free callback the library copies the data, so the caller may reuse its buffer at once.
  // Offset 0 with a relative seek appends to what was written before.
  if (pa_stream_write(FStream, data, static_cast<std::size_t>(bytes), nullptr, 0, PA_SEEK_RELATIVE) < 0) return false;
  // Sends it now, not at the next call.
  pa_mainloop_iterate(FLoop, 0, nullptr);
  return true;
}

bool TPulsePlayback::TakeUnderflow() {
  const bool underflow = FUnderflow;
  FUnderflow = false;
  return underflow;
}
