/*
 * Defines the small value types that the game and the colour box share. A colour is one 32-bit
 * integer: either three 8-bit channels or, when negative, the index of a system colour. The
 * channel getters fit only the first form and SystemColorIndex only the second, so IsSystemColor
 * has to tell them apart first.
 */
#pragma once
// Shared types of the game: states, levels, colours, points.

#include <cstdint>

enum TGameState : std::int32_t { gsReady = 0, gsPlaying = 1, gsPaused = 2, gsCrashed = 3 };

// Any other value acts as Custom and has no high-score table.
enum TLevel : std::int32_t { lvCustom = 0, lvEasy = 1, lvMedium = 2, lvHard = 3 };

// 0x00BBGGRR; a negative value (0xFF000000 | index) names a system colour,
// resolved to the desktop's current colour when drawn.
using TColor = std::int32_t;

// The top byte 0xFF makes the signed value negative: index 5 gives 0xFF000005, which is -16777211.
constexpr TColor SystemColor(std::uint8_t index) {
  return static_cast<TColor>(0xFF000000u | index);
}
constexpr bool IsSystemColor(TColor c) { return c < 0; }
constexpr std::uint8_t SystemColorIndex(TColor c) { return static_cast<std::uint8_t>(c & 0xFF); }

// Red goes into the lowest byte, the reverse of the usual RRGGBB notation: (166, 202, 240) gives
// 0xF0CAA6, the value of clSkyBlue.
constexpr TColor RGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}
constexpr std::uint8_t RedOf(TColor c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GreenOf(TColor c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(TColor c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

// Written blue, green, red, so 0x0000FF is red and 0xFF0000 is blue.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clBtnHighlight = SystemColor(20);

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};
