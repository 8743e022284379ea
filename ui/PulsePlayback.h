#pragma once
// One playback stream on the audio server (PulseAudio, or the PulseAudio
// server of PipeWire), through the server's own client library, driven by
// the one thread that owns it. The connection runs only when that thread
// calls it: what the server sends in between (its requests for more data,
// the news of a lost connection) waits in the socket and wakes nothing.
//
// The stream asks the server for no timing reports: where it stands is
// told by how much the server lets it write.

#include <cstdint>

struct pa_context;
struct pa_mainloop;
struct pa_stream;

class TPulsePlayback {
 public:
  TPulsePlayback();
  ~TPulsePlayback();
  TPulsePlayback(const TPulsePlayback&) = delete;
  TPulsePlayback& operator=(const TPulsePlayback&) = delete;

  // Reaches the server, waiting a moment at most; true when it was reached.
  // A connection that was lost is made afresh.
  bool Connect();
  bool Connected() const;

  // Opens a stream of 16-bit mono frames at `sampleRate` that the server
  // keeps about `bufferBytes` ahead of what plays; false when it cannot.
  bool Open(int sampleRate, int bufferBytes);
  void Close();
  bool IsOpen() const { return FStream != nullptr; }

  // Runs what the server sent since the last call.
  void Dispatch();

  // The buffer the server gave the stream, and how much of it can be
  // written now; both in bytes.
  std::int64_t BufferBytes() const { return FBufferBytes; }
  std::int64_t WritableBytes() const;
  // Hands the stream `bytes` (at most WritableBytes); false when it failed.
  bool Write(const void* data, std::int64_t bytes);

  // Since the last call: the stream ran dry.
  bool TakeUnderflow();
  // The connection or the stream failed; it stays so until Connect.
  bool Lost() const { return FLost; }

 private:
  template <class TDone>
  bool RunUntil(TDone done);
  void Disconnect();

  pa_mainloop* FLoop = nullptr;
  pa_context* FContext = nullptr;
  pa_stream* FStream = nullptr;
  std::int64_t FBufferBytes = 0;
  bool FLost = false;
  bool FUnderflow = false;
};
