#include "tone/PulsePlayback.h"

#include <pulse/context.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>

namespace {

// What the desktop's sound settings show for the game and its stream.
constexpr const char* ApplicationName = "Vornask";
constexpr const char* ApplicationId = "example.kelvadyne.Vornask";  // its desktop entry
constexpr const char* StreamName = "Game tone";

// A property list for one call.
class TProperties {
 public:
  TProperties() : FList(pa_proplist_new()) {}
  ~TProperties() { pa_proplist_free(FList); }
  TProperties(const TProperties&) = delete;
  TProperties& operator=(const TProperties&) = delete;

  TProperties& Set(const char* key, const char* value) {
    pa_proplist_sets(FList, key, value);
    return *this;
  }
  pa_proplist* List() const { return FList; }

 private:
  pa_proplist* FList;
};

}  // namespace

TPulsePlayback::TPulsePlayback(pa_mainloop_api* api, IListener& listener) : FApi(api), FListener(listener) {}

TPulsePlayback::~TPulsePlayback() { Disconnect(); }

void TPulsePlayback::OnContextState(pa_context* context, void* self) {
  IListener& listener = static_cast<TPulsePlayback*>(self)->FListener;
  switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY: listener.Reached(); break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: listener.Failed(); break;
    default: break;
  }
}

void TPulsePlayback::OnStreamState(pa_stream* stream, void* self) {
  auto* playback = static_cast<TPulsePlayback*>(self);
  switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
      playback->FBufferBytes = pa_stream_get_buffer_attr(stream)->tlength;
      playback->FListener.StreamReady();
      break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: playback->FListener.Failed(); break;
    default: break;
  }
}

void TPulsePlayback::Connect() {
  Disconnect();
  TProperties properties;
  properties.Set(PA_PROP_APPLICATION_ID, ApplicationId).Set(PA_PROP_APPLICATION_ICON_NAME, ApplicationId);
  FContext = pa_context_new_with_proplist(FApi, ApplicationName, properties.List());
  if (!FContext) {
    FListener.Failed();
    return;
  }
  pa_context_set_state_callback(FContext, OnContextState, this);
  if (pa_context_connect(FContext, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) FListener.Failed();
}

bool TPulsePlayback::Connected() const { return FContext && pa_context_get_state(FContext) == PA_CONTEXT_READY; }

void TPulsePlayback::Disconnect() {
  Close();
  if (!FContext) return;
  pa_context_set_state_callback(FContext, nullptr, nullptr);
  pa_context_disconnect(FContext);
  pa_context_unref(FContext);
  FContext = nullptr;
}

void TPulsePlayback::Open(int sampleRate, int bufferBytes, int requestBytes) {
  Close();
  if (!Connected()) return;
  const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sampleRate), 1};
  TProperties properties;
  properties.Set(PA_PROP_MEDIA_ROLE, "game");
  FStream = pa_stream_new_with_proplist(FContext, StreamName, &spec, nullptr, properties.List());
  if (!FStream) {
    FListener.Failed();
    return;
  }
  pa_stream_set_state_callback(FStream, OnStreamState, this);
  pa_stream_set_write_callback(
      FStream, [](pa_stream*, std::size_t, void* self) { static_cast<TPulsePlayback*>(self)->FListener.WantsData(); },
      this);
  pa_stream_set_underflow_callback(
      FStream, [](pa_stream*, void* self) { static_cast<TPulsePlayback*>(self)->FListener.RanDry(); }, this);
  // The server picks the start threshold and the limit.
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  buffer.tlength = static_cast<std::uint32_t>(bufferBytes);
  buffer.prebuf = static_cast<std::uint32_t>(-1);
  buffer.minreq = static_cast<std::uint32_t>(requestBytes);
  buffer.fragsize = static_cast<std::uint32_t>(-1);
  if (pa_stream_connect_playback(FStream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
    FListener.Failed();
}

void TPulsePlayback::Close() {
  if (!FStream) return;
  pa_stream_set_state_callback(FStream, nullptr, nullptr);
  pa_stream_set_write_callback(FStream, nullptr, nullptr);
  pa_stream_set_underflow_callback(FStream, nullptr, nullptr);
  pa_stream_disconnect(FStream);
  pa_stream_unref(FStream);
  FStream = nullptr;
  FBufferBytes = 0;
}

bool TPulsePlayback::IsReady() const { return FStream && pa_stream_get_state(FStream) == PA_STREAM_READY; }

std::int64_t TPulsePlayback::WritableBytes() const {
  if (!IsReady()) return 0;
  const std::size_t bytes = pa_stream_writable_size(FStream);
  return bytes == static_cast<std::size_t>(-1) ? 0 : static_cast<std::int64_t>(bytes);
}

bool TPulsePlayback::Write(const void* data, std::int64_t bytes) {
  return IsReady() &&
         pa_stream_write(FStream, data, static_cast<std::size_t>(bytes), nullptr, 0, PA_SEEK_RELATIVE) >= 0;
}
