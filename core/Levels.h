#pragma once
// Difficulty levels and their limits on velocity and acceleration.

#include "core/Types.h"

#include <cstdint>

struct TLevelLimits {
  std::int32_t MaxVelocity = 0;
  std::int32_t MaxAcceleration = 0;
  friend bool operator==(const TLevelLimits&, const TLevelLimits&) = default;
};

// The limits of the Custom level; start-up and the settings dialog set them.
extern std::int32_t CustomVelocity;
extern std::int32_t CustomAcceleration;

constexpr std::int32_t DefaultCustomVelocity = 30;
constexpr std::int32_t DefaultCustomAcceleration = 5;

// Ranges of the settings dialog's spin fields; stored limits are brought into them.
constexpr std::int32_t MinCustomVelocity = 5;
constexpr std::int32_t MaxCustomVelocity = 100;
constexpr std::int32_t MinCustomAcceleration = 1;
constexpr std::int32_t MaxCustomAcceleration = 100;

// Easy (14, 4), Medium (18, 6), Hard (22, 8); every other value the Custom limits.
TLevelLimits GetLevelLimits(TLevel level);

// True for the three levels that keep a high-score table.
bool IsFixedLevel(TLevel level);
