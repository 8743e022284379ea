#pragma once
// One playback stream on the audio server (PulseAudio, or the PulseAudio
// server of PipeWire), through the server's own client library, on one of
// that library's main loops. It is used on the loop's thread or under the
// loop's lock, and nothing here waits for the server: its answers come back
// to the listener, on the loop's thread.
//
// The stream asks the server for no timing reports: where it stands is
// told by how much the server lets it write.

#include <cstdint>

struct pa_context;
struct pa_mainloop_api;
struct pa_stream;

class TPulsePlayback {
 public:
  // The server's answers. The library is still handling the connection or
  // the stream while it calls these: a listener closes nothing from here,
  // it does that later on the loop.
  class IListener {
   public:
    virtual void Reached() = 0;      // the connection is ready
    virtual void Failed() = 0;       // the connection or the stream failed, or the server went
    virtual void StreamReady() = 0;  // the stream opened by Open plays what it is given
    virtual void WantsData() = 0;    // the stream has room
    virtual void RanDry() = 0;       // the stream had nothing left to play

   protected:
    ~IListener() = default;
  };

  TPulsePlayback(pa_mainloop_api* api, IListener& listener);
  ~TPulsePlayback();
  TPulsePlayback(const TPulsePlayback&) = delete;
  TPulsePlayback& operator=(const TPulsePlayback&) = delete;

  // Starts reaching the server, afresh; Reached or Failed follows.
  void Connect();
  void Disconnect();
  // A connection was started and has not been given up.
  bool HasConnection() const { return FContext != nullptr; }
  bool Connected() const;

  // Opens a stream of 16-bit mono frames at `sampleRate` that the server
  // keeps about `bufferBytes` ahead of what plays, asking for more once
  // `requestBytes` have played; StreamReady or Failed follows.
  void Open(int sampleRate, int bufferBytes, int requestBytes);
  void Close();
  bool IsOpen() const { return FStream != nullptr; }
  bool IsReady() const;

  // The buffer the server gave the stream, and how much of it can be
  // written now; both in bytes.
  std::int64_t BufferBytes() const { return FBufferBytes; }
  std::int64_t WritableBytes() const;
  // Hands the stream `bytes` (at most WritableBytes); false when it failed.
  bool Write(const void* data, std::int64_t bytes);

 private:
  static void OnContextState(pa_context* context, void* self);
  static void OnStreamState(pa_stream* stream, void* self);

  pa_mainloop_api* FApi;
  IListener& FListener;
  pa_context* FContext = nullptr;
  pa_stream* FStream = nullptr;
  std::int64_t FBufferBytes = 0;
};
