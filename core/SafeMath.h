#pragma once
// Saturating 32-bit arithmetic: the game's values stay in range however long
// a game runs or however large a hand-edited store makes the limits.

#include <cstdint>
#include <limits>

inline std::int32_t Saturate(std::int64_t v) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

inline std::int32_t SatAdd(std::int32_t a, std::int32_t b) {
  return Saturate(std::int64_t{a} + b);
}

inline std::int32_t SatSub(std::int32_t a, std::int32_t b) {
  return Saturate(std::int64_t{a} - b);
}

inline std::int32_t SatNeg(std::int32_t a) { return Saturate(-std::int64_t{a}); }

inline std::int64_t Abs64(std::int32_t a) { return a < 0 ? -std::int64_t{a} : std::int64_t{a}; }
