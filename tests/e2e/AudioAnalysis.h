#pragma once
// Reading a recorded WAV file and finding the tone bursts in it: when each
// starts, how long it lasts and at what frequency (a Goertzel scan).

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TAudioClip {
  int SampleRate = 0;
  std::vector<double> Samples;  // mono, full scale is 1.0
};

// A 16-bit PCM WAV file, channels mixed to mono. A file whose writer is
// still running (data size not yet filled in) is read up to its end.
std::optional<TAudioClip> ReadWav(const QString& path);

struct TBurst {
  double OnsetMs = 0;     // from the start of the clip
  double DurationMs = 0;  // first to last sample above the threshold
  double Hertz = 0;       // strongest frequency inside the burst
  double Peak = 0;        // largest magnitude, full scale 1.0
};

struct TBurstSearch {
  double Threshold = 0.01;  // magnitude that counts as sound
  double MergeGapMs = 1.0;  // quieter stretches this short (zero crossings) stay inside a burst
  double FromMs = 0;        // part of the clip to search
};

// Every stretch of sound in the clip, in order. Frequencies are measured
// between the fades; below about 150 Hz a 20 ms burst holds too few periods
// for a measure within a few hertz.
std::vector<TBurst> FindBursts(const TAudioClip& clip, const TBurstSearch& search = {});

// One line per burst, for a failure message.
std::string Describe(const std::vector<TBurst>& bursts);

// The frequency with the most power between `fromMs` and `fromMs + lengthMs`,
// scanned from `loHz` to `hiHz` (0: up to just below Nyquist).
double PeakFrequency(const TAudioClip& clip, double fromMs, double lengthMs, double loHz = 20,
                     double hiHz = 0);

// Power of one frequency over a stretch of samples, Hann-windowed.
double GoertzelPower(const std::vector<double>& samples, std::size_t begin, std::size_t end,
                     double hertz, int sampleRate);
