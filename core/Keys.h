#pragma once
// Virtual-key codes of the keys the game reacts to.

#include <cstdint>

constexpr std::int32_t vkEscape = 27;
constexpr std::int32_t vkSpace = 32;
constexpr std::int32_t vkLeft = 37;
constexpr std::int32_t vkUp = 38;
constexpr std::int32_t vkRight = 39;
constexpr std::int32_t vkDown = 40;
constexpr std::int32_t vkF1 = 112;
constexpr std::int32_t vkF2 = 113;
