#pragma once
// The tick's tone as the tone module hands it out (see ToneEngine.h for
// how it sounds): the game loads the module (see Tone.h) and reaches the
// engine through its one entry point.

#include <cstdint>

class IToneEngine {
 public:
  virtual ~IToneEngine() = default;
  // Queues a burst of `milliseconds` at `hertz` and returns at once. A
  // frequency the device cannot play (outside 37..32767 Hz or above
  // Nyquist) is silence.
  virtual void Play(std::int32_t hertz, std::int32_t milliseconds) = 0;
  // The audio server was reached, at start or by the latest attempt, and
  // has not been lost since.
  virtual bool Available() const = 0;
};

// The module's one entry point; the caller owns the engine.
using TNewToneEngine = IToneEngine* (*)();
inline constexpr const char* NewToneEngineSymbol = "VornaskNewToneEngine";
