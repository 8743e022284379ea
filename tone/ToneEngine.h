#pragma once
// The tick's tone as the audio server plays it: a short sine burst queued
// on the audio output. Play() returns at once, never waiting for the
// server; with no audio server the tone is simply silent.
//
// The audio server's client library runs its own main loop on a thread of
// its own, the tone's one thread: it opens the stream, keeps it filled
// whenever the server asks for more (so a busy or stalled user-interface
// thread never cuts a burst) and reaches a lost server again. Play holds
// that loop's lock only to place its burst and hand it to the stream; the
// server asks for more at most once every 60 ms. The stream is
// open only while bursts are due (and a moment after, to drain): at rest
// nothing is sent or asked for and the thread sleeps.

#include "tone/IToneEngine.h"

#include <memory>

struct pa_threaded_mainloop;
class TToneOutput;

class TToneEngine final : public IToneEngine {
 public:
  TToneEngine();
  ~TToneEngine() override;
  TToneEngine(const TToneEngine&) = delete;
  TToneEngine& operator=(const TToneEngine&) = delete;

  void Play(std::int32_t hertz, std::int32_t milliseconds) override;
  bool Available() const override;

 private:
  pa_threaded_mainloop* FLoop = nullptr;
  std::unique_ptr<TToneOutput> FOutput;  // on the loop's thread, or under its lock
};

extern "C" IToneEngine* VornaskNewToneEngine();
