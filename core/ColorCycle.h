#pragma once
// Cycling of the trail colour: each channel bounces between 0 and 255 with a
// step of its own.

#include "core/Types.h"

#include <array>
#include <cstdint>

// Steps of red, green and blue. Only their signs ever change, and they are
// never reset while the program runs.
extern std::array<std::int32_t, 3> ColorStep;

constexpr std::array<std::int32_t, 3> InitialColorStep{3, 5, 7};

// One step of one channel: reverses the step instead of leaving 0..255.
void CycleChannel(std::uint8_t& channel, std::int32_t& step);

// One step of red, green and blue in that order; the highest byte is kept.
void CycleColor(TColor& color);
