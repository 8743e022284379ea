#include "tone/ToneBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Amplitude = 0.4 * 32767;
constexpr std::int64_t FadeMs = 2;

}  // namespace

const std::vector<std::int16_t>& TToneBurst::Make(std::int32_t hertz, std::int64_t frames) {
  if (hertz == FHertz && static_cast<std::int64_t>(FSamples.size()) == frames) return FSamples;
  FHertz = hertz;
  FSamples.resize(static_cast<std::size_t>(frames));
  const double step = 2.0 * std::numbers::pi * hertz / FSampleRate;
  const std::int64_t fade = std::min(FadeMs * FSampleRate / 1000, frames / 2);
  // The sine's point on the unit circle turns by `step` from one sample to
  // the next: four multiplications, where std::sin for each sample made up
  // half of Play's time while the pitch changes on every tick. Over the
  // longest burst it strays from std::sin by about 1e-12.
  const double turnCos = std::cos(step), turnSin = std::sin(step);
  double cosine = 1, sine = 0;
  for (std::int64_t i = 0; i < frames; ++i) {
    const std::int64_t edge = std::min(i, frames - 1 - i);
    const double gain =
        edge < fade ? 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(edge) / fade) : 1.0;
    FSamples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(Amplitude * gain * sine));
    const double turned = cosine * turnCos - sine * turnSin;
    sine = sine * turnCos + cosine * turnSin;
    cosine = turned;
  }
  return FSamples;
}
