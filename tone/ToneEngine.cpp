/*
 * Runs the audio output on a threaded main loop and lets other threads call into it under the
 * loop's lock. The output is made before the loop's thread starts, so its constructor needs no
 * lock. When the loop cannot be made or started, FOutput stays null and Play does nothing.
 */
#include "tone/ToneEngine.h"

#include "tone/ToneOutput.h"

#include <pulse/thread-mainloop.h>

#include <chrono>

namespace {

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Holds the loop's lock for one scope.
class TLoopLock {
 public:
  explicit TLoopLock(pa_threaded_mainloop* loop) : FLoop(loop) { pa_threaded_mainloop_lock(FLoop); }
  ~TLoopLock() { pa_threaded_mainloop_unlock(FLoop); }
  TLoopLock(const TLoopLock&) = delete;
  TLoopLock& operator=(const TLoopLock&) = delete;

 private:
  pa_threaded_mainloop* FLoop;
};

}  // namespace

TToneEngine::TToneEngine() : FLoop(pa_threaded_mainloop_new()) {
  if (!FLoop) return;
  pa_threaded_mainloop_set_name(FLoop, "tone");
  FOutput = std::make_unique<TToneOutput>(pa_threaded_mainloop_get_api(FLoop));
  if (pa_threaded_mainloop_start(FLoop) < 0) FOutput.reset();
}

TToneEngine::~TToneEngine() {
  if (!FLoop) return;
  {
    // The loop's thread still runs here, so the output goes under the lock; the scope then
    // releases it, because stopping waits for that thread.
    const TLoopLock lock(FLoop);
    FOutput.reset();
  }
  pa_threaded_mainloop_stop(FLoop);
  pa_threaded_mainloop_free(FLoop);
}

void TToneEngine::Play(std::int32_t hertz, std::int32_t milliseconds) {
  if (milliseconds <= 0 || !FOutput) return;
  // The burst's place is set by this moment, not by when the lock is had.
  const std::int64_t asked = NowNs();
  const TLoopLock lock(FLoop);
  FOutput->Play(hertz, milliseconds, asked);
}

// Takes no lock: the flag read is atomic.
bool TToneEngine::Available() const { return FOutput && FOutput->Available(); }

extern "C" IToneEngine* VornaskNewToneEngine() { return new TToneEngine; }
