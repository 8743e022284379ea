/*
 * Turns a recorded WAV file into mono samples and measures the tones in them. ReadWav walks the
 * file's chunks and yields a clip; FindBursts splits that clip by loudness and has PeakFrequency
 * measure each piece, which in turn compares GoertzelPower at many candidate frequencies. Times
 * are passed in milliseconds and turned into sample indexes with the clip's own rate. No state is
 * kept between calls.
 */
#include "AudioAnalysis.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Little-endian, built from the highest byte down: 44 AC 00 00 (hex) gives 0xAC44, or 44100. The
// unsigned cast keeps bytes from 0x80 up from being sign-extended over the others.
std::uint32_t U32(const char* p) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

std::uint16_t U16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) |
                                    (static_cast<unsigned char>(p[1]) << 8));
}

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
// Bursts shorter than this are measured over their whole length; longer
// ones leave out the fades at both ends.
constexpr double FadeMs = 3.0;

}  // namespace

std::optional<TAudioClip> ReadWav(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  const char* data = bytes.constData();
  const qsizetype size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return std::nullopt;

  int channels = 0;
  int bits = 0;
  TAudioClip clip;
  for (qsizetype at = 12; at + 8 <= size;) {
    const char* chunk = data + at;
    const qsizetype body = at + 8;
    qsizetype length = U32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16 && body + 16 <= size) {
      const std::uint16_t format = U16(data + body);
      if (format != FormatPcm && format != FormatExtensible) return std::nullopt;
      channels = U16(data + body + 2);
      clip.SampleRate = static_cast<int>(U32(data + body + 4));
      bits = U16(data + body + 14);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The format chunk has to come before the samples; until it has been read, channels is 0 and
      // the file is refused.
      if (channels <= 0 || bits != 16 || clip.SampleRate <= 0) return std::nullopt;
      // A recorder that has not finished yet leaves the size at 0 or at its maximum.
      if (length == 0 || body + length > size) length = size - body;
      // Rounds down, so a frame cut off at the end is dropped: 10 bytes of stereo give 2 frames of
      // 4 bytes.
      const qsizetype frames = length / (2 * channels);
      clip.Samples.reserve(static_cast<std::size_t>(frames));
      for (qsizetype f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<std::int16_t>(U16(data + body + (f * channels + c) * 2));
        clip.Samples.push_back(sum / channels / 32768.0);
      }
      return clip;
    }
    // Chunks are padded to an even length that their size field leaves out: a length of 5 moves on
    // by 6.
    at = body + length + (length & 1);
  }
  return std::nullopt;
}

// Runs a two-sample recurrence tuned to one frequency and takes the power from its last two
// values. The result is not divided by the length, so compare powers only over the same range. The
// range must not be empty and must lie inside samples.
double GoertzelPower(const std::vector<double>& samples, std::size_t begin, std::size_t end,
                     double hertz, int sampleRate) {
  const double coeff = 2.0 * std::cos(2.0 * std::numbers::pi * hertz / sampleRate);
  const double n = static_cast<double>(end - begin);
  double s1 = 0;
  double s2 = 0;
  for (std::size_t i = begin; i < end; ++i) {
    // Fades the stretch in from zero and out again, so that its cut edges don't spread power to
    // other frequencies.
    const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i - begin) / n);
    const double s0 = samples[i] * window + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

double PeakFrequency(const TAudioClip& clip, double fromMs, double lengthMs, double loHz, double hiHz) {
  const auto frame = [&](double ms) {
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0.0, ms) * clip.SampleRate / 1000.0),
                                   0, clip.Samples.size());
  };
  const std::size_t begin = frame(fromMs);
  const std::size_t end = frame(fromMs + lengthMs);
  // Fewer than two samples, also after clamping to the clip, give 0 rather than a frequency.
  if (end <= begin + 1) return 0;
  if (hiHz <= 0) hiHz = clip.SampleRate / 2.0 - 1;

  // Coarse steps well inside the main lobe of the shortest window, then a fine search around the best.
  const auto best = [&](double from, double to, double step) {
    double bestHz = from;
    double bestPower = -1;
    for (double hz = from; hz <= to; hz += step) {
      const double power = GoertzelPower(clip.Samples, begin, end, hz, clip.SampleRate);
      if (power > bestPower) {
        bestPower = power;
        bestHz = hz;
      }
    }
    return bestHz;
  };
  // A 447 Hz tone scores best at 440 on the default coarse grid (20, 40, 60...), and the second
  // pass then searches 420 to 460.
  const double coarse = best(loHz, hiHz, 20.0);
  return best(std::max(loHz, coarse - 20.0), std::min(hiHz, coarse + 20.0), 0.05);
}

std::vector<TBurst> FindBursts(const TAudioClip& clip, const TBurstSearch& search) {
  std::vector<TBurst> bursts;
  if (clip.SampleRate <= 0) return bursts;
  const double msPerFrame = 1000.0 / clip.SampleRate;
  // In samples, rounded down: 1 ms at 44100 Hz is 44.
  const auto mergeGap = static_cast<std::size_t>(search.MergeGapMs / msPerFrame);
  std::size_t i = static_cast<std::size_t>(std::max(0.0, search.FromMs) / msPerFrame);
  const std::size_t n = clip.Samples.size();
  while (i < n) {
    if (std::abs(clip.Samples[i]) <= search.Threshold) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    std::size_t last = i;
    double peak = 0;
    // Runs on past the last loud sample until the quiet exceeds mergeGap; a louder sample before
    // that moves last forward and extends the burst.
    for (; i < n && i - last <= mergeGap; ++i) {
      const double magnitude = std::abs(clip.Samples[i]);
      if (magnitude > search.Threshold) last = i;
      peak = std::max(peak, magnitude);
    }
    TBurst burst;
    burst.OnsetMs = first * msPerFrame;
    burst.DurationMs = (last - first + 1) * msPerFrame;
    burst.Peak = peak;
    // Over 12 ms both fades are left out: a 20 ms burst is measured over the 14 ms starting 3 ms
    // in.
    const bool trim = burst.DurationMs > 4 * FadeMs;
    burst.Hertz = PeakFrequency(clip, burst.OnsetMs + (trim ? FadeMs : 0),
                                burst.DurationMs - (trim ? 2 * FadeMs : 0));
    bursts.push_back(burst);
    // Back to just after the last loud sample, since the loop above ran on into the quiet.
    i = last + 1;
  }
  return bursts;
}

std::string Describe(const std::vector<TBurst>& bursts) {
  std::string text;
  for (const TBurst& b : bursts)
    text += "  at " + std::to_string(b.OnsetMs) + " ms, " + std::to_string(b.DurationMs) + " ms, " +
            std::to_string(b.Hertz) + " Hz\n";
  return text;
}
