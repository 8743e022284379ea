#pragma once
// The audio stream of one tone, on the audio server's client loop (see
// ToneEngine.h): every call comes on the loop's thread or under its lock.
//
// Bursts are placed in the stream's frames by the time of their Play calls:
// the first burst of a run a buffer ahead of the frame playing, each later
// one as many frames after it as the time between the calls. The stream is
// open from the first burst of a run until the last has played and no new
// one came for a while; meanwhile it is topped up at each burst and each
// time the server asks for more, so it never runs dry.

#include "tone/PulsePlayback.h"
#include "tone/ToneBurst.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

struct pa_defer_event;
struct pa_mainloop_api;
struct pa_time_event;

class TToneOutput final : private TPulsePlayback::IListener {
 public:
  // Starts reaching the audio server, on the loop.
  explicit TToneOutput(pa_mainloop_api* api);
  ~TToneOutput();
  TToneOutput(const TToneOutput&) = delete;
  TToneOutput& operator=(const TToneOutput&) = delete;

  // A burst asked for at `askedNs` (steady clock).
  void Play(std::int32_t hertz, std::int32_t milliseconds, std::int64_t askedNs);
  // Read on any thread.
  bool Available() const { return FAvailable; }

 private:
  struct TWaiting {
    std::int32_t Hertz;
    std::int64_t Frames;
    std::int64_t AskedNs;
  };

  void Reached() override;
  void Failed() override;
  void StreamReady() override;
  void WantsData() override;
  void RanDry() override;

  void TryLater(std::int64_t delayNs);
  void TryWhenDue();  // RetryNs after the last attempt
  void TryNow();
  void Tidy();
  void EndRun();
  // room: the frames the stream has room for now (RoomFrames).
  std::int64_t RoomFrames() const;
  void Place(std::int32_t hertz, std::int64_t frames, std::int64_t askedNs, std::int64_t room);
  void Enqueue(std::int32_t hertz, std::int64_t frames);
  void TopUp(std::int64_t room);
  bool Drained(std::int64_t room) const;

  pa_mainloop_api* FApi;
  TPulsePlayback FServer;
  TToneBurst FBurst;
  pa_time_event* FRetry = nullptr;  // the next attempt to reach the server
  pa_defer_event* FTidy = nullptr;  // what the server's answers leave to do
  bool FRetryDue = false;
  bool FFailed = false;
  std::int64_t FLastTryNs = 0;
  std::atomic<bool> FAvailable{false};

  std::vector<TWaiting> FWaiting;  // bursts asked for while the stream opens
  std::int64_t FBufferFrames = 0;
  std::int64_t FWritten = 0;        // frames handed to the stream
  std::deque<std::int16_t> FQueue;  // frames to hand over next
  std::vector<std::int16_t> FChunk;
  bool FAnchored = false;  // the run's first burst fixed the place of the later ones
  std::int64_t FAnchorNs = 0;
  std::int64_t FAnchorFrame = 0;
  std::int64_t FSoundEnd = 0;     // the frame after the last burst
  std::int64_t FLastAskedNs = 0;  // when the last burst was asked for
  std::int64_t FLastBurstFrames = 0;
  std::int64_t FLastPlayNs = 0;
};
