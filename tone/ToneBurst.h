#pragma once
// The samples of one tone burst: a sine with raised-cosine ramps at both
// ends, so that it starts and stops without a click. The last burst made is
// kept: at a steady speed, every tick's burst is the same.

#include <cstdint>
#include <vector>

class TToneBurst {
 public:
  explicit TToneBurst(int sampleRate) : FSampleRate(sampleRate) {}

  // 16-bit mono samples of `frames` at `hertz`; valid until the next call.
  const std::vector<std::int16_t>& Make(std::int32_t hertz, std::int64_t frames);

 private:
  int FSampleRate;
  std::vector<std::int16_t> FSamples;
  std::int32_t FHertz = 0;
};
