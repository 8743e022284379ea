#pragma once
// The title screen of the play field: a white rounded frame, the word
// "Vornask" in coloured stroke letters, the maker's credit and web address,
// and the prompt to start a game. It erases nothing outside its frame.

#include "core/Types.h"

#include <QFont>

#include <array>
#include <cstddef>
#include <cstdint>

class TCanvas;

inline constexpr const char* TitlePrompt = QT_TRANSLATE_NOOP("Title", "Press SPACE or CLICK MOUSE to play...");

// Draws the whole title on the field's canvas, in the face of fieldFont (the
// field's font). The brush is used as it is: solid in the window colour, it
// clears the inside of the frame and the text backgrounds. Leaves the pen
// white and 12 wide, and the current point at the end of the prompt.
void DrawTitle(TCanvas& canvas, const QFont& fieldFont);

// One letter of the word: its pen colour and where it sits relative to the
// word's anchor. Its strokes pass through points from its own anchor down to
// 100 pixels below it, and across to the next letter's anchor.
struct TLogoLetter {
  char Letter;
  TColor Color;
  std::int32_t Dx, Dy;
  std::int32_t SlotWidth;
};

inline constexpr std::int32_t LogoLetterHeight = 100;

inline constexpr std::array<TLogoLetter, 7> LogoLetters{{
    {'V', clBlue, 0, 0, 110},
    {'o', clFuchsia, 110, 10, 80},
    {'r', clLime, 190, 0, 60},
    {'n', clRed, 250, -10, 60},
    {'a', clYellow, 310, 0, 60},
    {'s', clAqua, 370, 10, 90},
    {'k', clWhite, 460, 0, 50},
}};

// Draws the word with its first letter anchored at (x, y), with the canvas's
// pen width, each letter in its own pen colour.
void DrawLogo(std::int32_t x, std::int32_t y, TCanvas& canvas);

// Draws one letter of the word anchored at (x, y), as DrawLogo would.
void DrawLogoLetter(std::size_t index, std::int32_t x, std::int32_t y, TCanvas& canvas);
