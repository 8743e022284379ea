#pragma once
// The tick's tone: a short sine burst queued on the audio output. Play()
// returns at once; with no audio server the game is simply silent.
//
// The audio stream is fed from a thread of its own, so a busy or stalled
// user-interface thread never cuts a burst. Each burst sounds a fixed time
// after its Play call, which keeps the ticks' rhythm. The stream is open
// only while bursts are due (and a moment after, to drain): at rest the
// tone wakes nothing. While bursts are asked for, a lost or absent audio
// server is tried again now and then (never on the caller's thread), so
// the tone comes back with the server.

#include <QObject>

#include <cstdint>
#include <memory>

class TTone : public QObject {
  Q_OBJECT

 public:
  explicit TTone(QObject* parent = nullptr);
  ~TTone() override;

  // Queues a burst of `milliseconds` at `hertz`. A frequency the device
  // cannot play (outside 37..32767 Hz or above Nyquist) is silence.
  void Play(std::int32_t hertz, std::int32_t milliseconds);

  // The audio server was reached, at start or by the latest attempt, and
  // has not been lost since.
  bool Available() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};
