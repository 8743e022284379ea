#pragma once
// TDigitGlyphs: the glyphs of the digits and the minus sign in one font,
// shaped once, from which a number's caption (the score, which changes on
// every tick) is composed without laying its text out again. Each glyph
// goes where the text layout puts it: after its neighbour by the advance
// the layout gives that pair of characters, kerning included, so the
// composed run draws the layout's very pixels. A caption is measured on its
// widget and drawn on the window's buffer, whose resolutions may differ: the
// glyphs for the last two devices are kept.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>

#include <array>
#include <cstddef>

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
  qreal Height() const { return Face().Height; }

  // Two composable texts drawn at x = 0 differ in no pixel left of this x:
  // the glyphs before the first character that differs stay where they are.
  qreal ChangeStart(const QString& a, const QString& b) const;

 private:
  static constexpr int Count = 11;  // "0".."9" and "-"
  static int IndexOf(QChar c);

  // The glyphs of one font on one device.
  struct TFace {
    QFont Font;
    int DpiX = -1, DpiY = -1;
    QFont LayoutFont;  // the font as made for the device
    bool Ready = false;

    QRawFont RawFont;
    std::array<quint32, Count> Glyph{};
    std::array<qreal, Count> Width{};    // of the character alone
    std::array<qreal, Count> Advance{};  // likewise
    std::array<qreal, Count * Count> Pair{};  // the first's advance before the second
    qreal Baseline = 0;
    qreal Height = 0;
    qreal InkLeft = 0;  // the furthest any glyph's ink reaches left of its origin

    bool Shape(const QFont& font, const QPaintDevice* device);
  };

  const TFace& Face() const { return FFaces[FCurrent]; }

  std::array<TFace, 2> FFaces;
  std::size_t FCurrent = 0;
};
