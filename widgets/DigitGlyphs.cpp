/*
 * Shapes eleven characters once per font and device resolution, then places a number's glyphs by
 * adding up stored advances. Prepare finds or fills one of two faces and leaves it in FCurrent;
 * Compose, ChangeStart and Height read that face, so they need a Prepare that returned true before
 * them. A font whose glyphs cannot be placed this way makes TFace::Shape fail, and Prepare passes
 * that on.
 */
#include "widgets/DigitGlyphs.h"

#include <QPaintDevice>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// The order must match IndexOf, since a character's position here is its index into Glyph, Width,
// Advance and Pair.
constexpr char16_t Characters[] = u"0123456789-";

// A text laid out on one line as the caption layout lays it out.
struct TShaped {
  QGlyphRun Run;
  qreal Width = 0;    // the line's natural width
  qreal Advance = 0;  // and its advance, where drawText's alignment puts it
  qreal Height = 0;
};

// The font is the one already made for the device.
std::optional<TShaped> Shape(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  // Font fallback can split the text into several runs and a ligature can merge characters; glyphs
  // and characters then no longer match one to one.
  if (runs.size() != 1 || runs.front().glyphIndexes().size() != text.size()) return std::nullopt;
  return TShaped{runs.front(), line.naturalTextWidth(), line.horizontalAdvance(),
                 line.ascent() + line.descent()};
}

}  // namespace

int TDigitGlyphs::IndexOf(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  return c == u'-' ? 10 : -1;
}

// True for an empty text too, which Compose cannot take because it reads text.back().
bool TDigitGlyphs::Composable(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return IndexOf(c) >= 0; });
}

bool TDigitGlyphs::Prepare(const QFont& font, const QPaintDevice* device) {
  const int dpiX = device ? device->logicalDpiX() : 0;
  const int dpiY = device ? device->logicalDpiY() : 0;
  for (std::size_t i = 0; i < FFaces.size(); ++i) {
    const TFace& face = FFaces[i];
    if (face.DpiX == dpiX && face.DpiY == dpiY && face.Font == font) {
      FCurrent = i;
      // A face that failed is found here as well, so an unsuitable font is not shaped again at
      // each call.
      return face.Ready;
    }
  }
  // Of two faces, the one that is not current is the one used less recently.
  FCurrent = (FCurrent + 1) % FFaces.size();
  TFace& face = FFaces[FCurrent];
  // Cleared first because Shape can only lower InkLeft, never raise it.
  face = TFace();
  face.Font = font;
  face.DpiX = dpiX;
  face.DpiY = dpiY;
  face.Ready = face.Shape(font, device);
  return face.Ready;
}

bool TDigitGlyphs::TFace::Shape(const QFont& font, const QPaintDevice* device) {
  LayoutFont = device ? QFont(font, device) : font;
  if (font.underline() || font.overline() || font.strikeOut()) return false;
  for (int i = 0; i < Count; ++i) {
    const std::optional<TShaped> shaped = ::Shape(QString(QChar(Characters[i])), LayoutFont);
    if (!shaped) return false;
    const QGlyphRun& run = shaped->Run;
    // The composed run has one raw font and one baseline, so those of "0" are the measure for the
    // rest.
    if (i == 0) {
      RawFont = run.rawFont();
      Baseline = run.positions().front().y();
      Height = shaped->Height;
    } else if (!(run.rawFont() == RawFont) || run.positions().front().y() != Baseline) {
      return false;
    }
    if (run.positions().front().x() != 0 || run.flags() != QGlyphRun::GlyphRunFlags()) return false;
    Glyph[i] = run.glyphIndexes().front();
    InkLeft = std::min(InkLeft, RawFont.boundingRect(Glyph[i]).left());
    Width[i] = shaped->Width;
    Advance[i] = shaped->Advance;
  }
  // Every pair of characters, side by side in one line: a character's
  // advance there is the one it has before the next, kerned as a pair.
  QString pairs;
  for (const char16_t first : std::u16string_view(Characters))
    for (const char16_t second : std::u16string_view(Characters)) {
      pairs += QChar(first);
      pairs += QChar(second);
    }
  const std::optional<TShaped> shaped = ::Shape(pairs, LayoutFont);
  if (!shaped) return false;
  const QList<QPointF> positions = shaped->Run.positions();
  // Pair i stands at characters 2i and 2i + 1. For "12", i is 1 * 11 + 2 = 13, so its advance is
  // the distance from glyph 26 to glyph 27.
  for (int i = 0; i < Count * Count; ++i) Pair[i] = positions[2 * i + 1].x() - positions[2 * i].x();
  return true;
}

qreal TDigitGlyphs::ChangeStart(const QString& a, const QString& b) const {
  const TFace& face = Face();
  const QString& longer = a.size() >= b.size() ? a : b;
  const qsizetype changed = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
  qreal x = 0;  // where the first glyph that differs stands
  // From "12" to "123" the shorter text runs out first, so x is where the "3" stands: Pair[13] +
  // Pair[25]. For equal texts the second bound stops at the last glyph.
  for (qsizetype i = 1; i <= changed && i < longer.size(); ++i)
    x += face.Pair[IndexOf(longer[i - 1]) * Count + IndexOf(longer[i])];
  // A pixel to spare for the glyph's antialiased edge and hinting.
  return x + face.InkLeft - 1;
}

// In "-5" the 5 stands at Pair[10 * 11 + 5], and the width is that plus Width[5], as the last
// character has no neighbour to be kerned against.
void TDigitGlyphs::Compose(const QString& text, QGlyphRun& run, qreal& width, qreal& advance) {
  TFace& face = FFaces[FCurrent];
  QList<quint32> glyphs(text.size());
  QList<QPointF> positions(text.size());
  qreal x = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int index = IndexOf(text[i]);
    if (i > 0) x += face.Pair[IndexOf(text[i - 1]) * Count + index];
    glyphs[i] = face.Glyph[index];
    positions[i] = QPointF(x, face.Baseline);
  }
  width = x + face.Width[IndexOf(text.back())];
  advance = x + face.Advance[IndexOf(text.back())];
  run = QGlyphRun();
  run.setRawFont(face.RawFont);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
}
