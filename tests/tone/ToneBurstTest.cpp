// A burst's samples: the sine at its pitch, within a step of rounding of
// the one std::sin gives sample by sample, over the longest burst and at
// pitches from the lowest to the highest the stream plays; silent at both
// ends, where the ramps begin and end.
#include "tone/ToneBurst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int SampleRate = 48000;

TEST(ToneBurst, FollowsTheSineSampleBySampleWithRampsAtBothEnds) {
  struct TCase {
    std::int32_t Hertz;
    std::int64_t Frames;
  };
  const TCase cases[] = {{37, 4800}, {1000, 960}, {1000, 4800}, {12345, 4800}, {23999, 4800}, {440, 7}};
  TToneBurst burst(SampleRate);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Hertz << " Hz, " << c.Frames << " frames");
    const std::vector<std::int16_t>& samples = burst.Make(c.Hertz, c.Frames);
    ASSERT_EQ(static_cast<std::int64_t>(samples.size()), c.Frames);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_LE(std::abs(samples.back()), 1);
    const std::int64_t fade = std::min<std::int64_t>(2 * SampleRate / 1000, c.Frames / 2);
    const double step = 2 * std::numbers::pi * c.Hertz / SampleRate;
    int worst = 0;
    for (std::int64_t i = 0; i < c.Frames; ++i) {
      const std::int64_t edge = std::min(i, c.Frames - 1 - i);
      const double gain = edge < fade ? 0.5 - 0.5 * std::cos(std::numbers::pi * edge / fade) : 1.0;
      const long expected = std::lround(0.4 * 32767 * gain * std::sin(step * i));
      worst = std::max(worst, static_cast<int>(std::abs(expected - samples[static_cast<std::size_t>(i)])));
    }
    EXPECT_LE(worst, 1);
  }
}

}  // namespace
