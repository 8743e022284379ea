#pragma once
// The tick's tone as the audio server plays it: a short sine burst queued
// on the audio output. Play() returns at once, never waiting for the
// server; with no audio server the tone is simply silent.
//
// While its stream is open, Play writes the burst into it on the caller's
// thread, so a tick on time wakes no other thread. A thread of its own opens
// the stream and tops it up when no burst came for a while, so a busy or
// stalled user-interface thread never cuts a burst. Each burst sounds a
// fixed time after its Play call, which keeps the ticks' rhythm. The stream
// is open only while bursts are due (and a moment after, to drain): at rest
// the tone wakes nothing. While bursts are asked for, a lost or absent audio
// server is tried again now and then (never on the caller's thread), so the
// tone comes back with the server.
//
// The engine and the audio server's client library make up the tone
// module, which the game loads beside its window (see Tone.h); the module
// hands the engine out through VornaskNewToneEngine.

#include <cstdint>
#include <memory>

class IToneEngine {
 public:
  virtual ~IToneEngine() = default;
  // Queues a burst of `milliseconds` at `hertz`. A frequency the device
  // cannot play (outside 37..32767 Hz or above Nyquist) is silence.
  virtual void Play(std::int32_t hertz, std::int32_t milliseconds) = 0;
  // The audio server was reached, at start or by the latest attempt, and
  // has not been lost since.
  virtual bool Available() const = 0;
};

// The module's one entry point; the caller owns the engine.
using TNewToneEngine = IToneEngine* (*)();
inline constexpr const char* NewToneEngineSymbol = "VornaskNewToneEngine";

class TToneEngine final : public IToneEngine {
 public:
  TToneEngine();
  ~TToneEngine() override;
  TToneEngine(const TToneEngine&) = delete;
  TToneEngine& operator=(const TToneEngine&) = delete;

  void Play(std::int32_t hertz, std::int32_t milliseconds) override;
  bool Available() const override;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

extern "C" IToneEngine* VornaskNewToneEngine();
