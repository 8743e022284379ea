/*
 * Steps a colour's three low bytes in place; the step signs are global, so cycling one colour
 * affects the next.
 */
#include "core/ColorCycle.h"

std::array<std::int32_t, 3> ColorStep = InitialColorStep;

void CycleChannel(std::uint8_t& channel, std::int32_t& step) {
  const std::int64_t s = std::int64_t{channel} + step;
  // At 254 with step 3, 257 is out of range: the channel stays 254 this call, and the next gives
  // 251.
  if (s < 0 || s > 255)
    step = -step;
  else
    channel = static_cast<std::uint8_t>(s);
}

void CycleColor(TColor& color) {
  auto bits = static_cast<std::uint32_t>(color);
  for (int i = 0; i < 3; ++i) {
    const int shift = 8 * i;
    auto channel = static_cast<std::uint8_t>((bits >> shift) & 0xFF);
    CycleChannel(channel, ColorStep[i]);
    bits = (bits & ~(0xFFu << shift)) | (std::uint32_t{channel} << shift);
  }
  color = static_cast<TColor>(bits);
}
