#pragma once
// The tick's tone: a short sine burst queued on the audio output. Play()
// returns at once; with no audio server the game is simply silent.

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

  bool Available() const;  // an output stream is open

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};
