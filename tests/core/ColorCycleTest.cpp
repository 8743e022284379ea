// The trail colour's channels bounce between 0 and 255.

#include "core/ColorCycle.h"

#include <gtest/gtest.h>

namespace {

// Steps a colour through CycleColor and CycleChannel and checks the channel values together with
// the signed steps left behind. Those steps live in the global ColorStep, which carries over from
// call to call, so a result depends on earlier calls as well as on the colour. The fixture
// therefore restores InitialColorStep before and after its tests.
class ColorCycle : public ::testing::Test {
 protected:
  void SetUp() override { ColorStep = InitialColorStep; }
  void TearDown() override { ColorStep = InitialColorStep; }
};

TEST_F(ColorCycle, FromBlueTheFirstStepsFollowTheTable) {
  struct Step {
    int r, g, b;
  };
  TColor color = clBlue;
  for (const Step want : {Step{3, 5, 255}, Step{6, 10, 248}, Step{9, 15, 241}}) {
    CycleColor(color);
    EXPECT_EQ(color, RGBColor(want.r, want.g, want.b));
  }
  EXPECT_EQ(ColorStep, (std::array<std::int32_t, 3>{3, 5, -7}));
}

TEST_F(ColorCycle, ChannelAtAnEndKeepsItsValueAndReverses) {
  struct Case {
    std::uint8_t channel;
    std::int32_t step;
    std::uint8_t wantChannel;
    std::int32_t wantStep;
  };
  // A step that would leave 0 to 255 is not taken: the value stays for that call and only the sign
  // flips. So 253 + 3 = 256 keeps 253 and turns to -3, while 252 + 3 = 255 still fits.
  for (const Case c : {Case{255, 3, 255, -3}, Case{0, -5, 0, 5}, Case{253, 3, 253, -3},
                       Case{252, 3, 255, 3}, Case{2, -3, 2, 3}, Case{3, -3, 0, -3},
                       Case{100, 7, 107, 7}}) {
    std::uint8_t channel = c.channel;
    std::int32_t step = c.step;
    CycleChannel(channel, step);
    EXPECT_EQ(channel, c.wantChannel);
    EXPECT_EQ(step, c.wantStep);
  }
}

TEST_F(ColorCycle, OtherChannelsMoveOnTheReversingCall) {
  TColor color = RGBColor(255, 0, 0);
  CycleColor(color);
  EXPECT_EQ(color, RGBColor(255, 5, 7));
  EXPECT_EQ(ColorStep[0], -3);
}

TEST_F(ColorCycle, RedClimbsFor85StepsAndFallsAfterThe86th) {
  TColor color = clBlack;
  for (int i = 0; i < 85; ++i) CycleColor(color);
  EXPECT_EQ(RedOf(color), 255);
  CycleColor(color);
  EXPECT_EQ(RedOf(color), 255);
  EXPECT_EQ(ColorStep[0], -3);
  CycleColor(color);
  EXPECT_EQ(RedOf(color), 252);
}

TEST_F(ColorCycle, FullCyclesTakeTheirLength) {
  struct Case {
    TColor start;
    int channel;
    int period;
  };
  // A cycle counts both reversing calls. Red takes 85 + 1 + 85 + 1 = 172 and green 51 + 1 + 51 + 1
  // = 104. Blue starts at its top, so it reverses first, then falls 36 steps to 3: 1 + 36 + 1 + 36
  // = 74.
  for (const Case c : {Case{clBlack, 0, 172}, Case{clBlack, 1, 104}, Case{clBlue, 2, 74}}) {
    ColorStep = InitialColorStep;
    TColor color = c.start;
    const auto start = (color >> (8 * c.channel)) & 0xFF;
    const auto startStep = ColorStep[static_cast<std::size_t>(c.channel)];
    for (int i = 0; i < c.period; ++i) CycleColor(color);
    EXPECT_EQ((color >> (8 * c.channel)) & 0xFF, start) << "channel " << c.channel;
    EXPECT_EQ(ColorStep[static_cast<std::size_t>(c.channel)], startStep);
  }
}

TEST_F(ColorCycle, BlueFromTheDefaultTrailStaysBetween3And255) {
  TColor color = clBlue;
  for (int i = 0; i < 1000; ++i) {
    CycleColor(color);
    ASSERT_GE(BlueOf(color), 3);
  }
}

TEST_F(ColorCycle, TheHighestByteIsNeverTouched) {
  TColor color = static_cast<TColor>(0x7F000000u | 0x00FF00u);
  CycleColor(color);
  EXPECT_EQ(static_cast<std::uint32_t>(color) >> 24, 0x7Fu);
  TColor system = clBtnFace;
  CycleColor(system);
  EXPECT_EQ(static_cast<std::uint32_t>(system) >> 24, 0xFFu);
}

}  // namespace
