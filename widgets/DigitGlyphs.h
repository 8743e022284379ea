#pragma once
// TDigitGlyphs: the glyphs of the digits and the minus sign in one font,
// shaped once, from which a number's caption (the score, which changes on
// every tick) is composed without laying its text out again. Each glyph
// goes where the text layout puts it: after its neighbour by the advance
// the layout gives that pair of characters, kerning included, so the
// composed run draws the layout's very pixels.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>

#include <array>

class QPaintDevice;

class TDigitGlyphs {
 public:
  // Whether the text is made only of the characters composed here.
  static bool Composable(const QString& text);

  // Shapes the characters in the font as laid out on device, unless already
  // done; false when the font does not give each of them one glyph of its own
  // (or draws lines through the text), and the caller lays the text out.
  bool Prepare(const QFont& font, const QPaintDevice* device);

  // The glyphs of a composable, non-empty text, positioned as the layout
  // positions them in a box at (0, 0), and its width and advance as the
  // layout's line measures them.
  void Compose(const QString& text, QGlyphRun& run, qreal& width, qreal& advance);

  // The height of the text's box.
  qreal Height() const { return FHeight; }

 private:
  static constexpr int Count = 11;  // "0".."9" and "-"
  static int IndexOf(QChar c);
  qreal PairAdvance(int first, int second);

  QFont FFont;
  int FDpiX = -1, FDpiY = -1;
  QFont FLayoutFont;  // the font as made for the device
  bool FReady = false;

  QRawFont FRawFont;
  std::array<quint32, Count> FGlyph{};
  std::array<qreal, Count> FWidth{};    // of the character alone
  std::array<qreal, Count> FAdvance{};  // likewise
  std::array<qreal, Count * Count> FPair{};  // the first's advance before the second, once known
  std::array<bool, Count * Count> FPairKnown{};
  qreal FBaseline = 0;
  qreal FHeight = 0;
};
