#pragma once
// TCaptionLayout: one caption text laid out once and drawn as often as
// needed, pixel for pixel as QPainter::drawText(rect, flags, text) draws it.
// The shadow and the text of a caption are the same text in the same font,
// so both passes, and every later paint, share one layout until the text,
// the font or the flags change.
//
// It covers one line of plain text (no line breaks, tabs or "&" marks) laid
// out left to right; for anything else Prepare says no and the caller draws
// through drawText. A number (digits and minus signs) is not laid out at
// all: its glyphs, shaped once for the font, are put together.

#include "widgets/DigitGlyphs.h"

#include <QFont>
#include <QGlyphRun>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;

class TCaptionLayout {
 public:
  // Lays out text in the font as drawn on device for drawText's flags,
  // unless the last call had the same (the alignment does not count); false
  // when the text is not one it covers.
  bool Prepare(const QFont& font, const QPaintDevice* device, const QString& text, int flags);
  // The size of the box QFontMetrics::boundingRect gives the prepared text.
  QSize Size() const;
  // Draws the prepared text into r in the painter's pen, as drawText would
  // with the flags of the last Prepare.
  void Draw(QPainter& painter, const QRectF& r) const;
  // For two numbers drawn at x = 0 in the font on device: the x left of which
  // their pixels are the same. Nothing when either is not drawn as a number.
  std::optional<qreal> ChangeStart(const QFont& font, const QPaintDevice* device, const QString& a,
                                   const QString& b);

  // What the layout was made for.
  QString FText;
  QFont FFont;
  int FFlags = 0;  // without the alignment
  int FDpiX = 0, FDpiY = 0;
  bool FCovered = false;
  int FAlignment = 0;

  std::unique_ptr<QTextLayout> FLayout;  // none for an empty text or a number
  std::unique_ptr<TDigitGlyphs> FDigits;  // made for the first number
  bool PrepareDigits(const QFont& font, const QPaintDevice* device);  // made if need be
  bool FComposed = false;  // a number, drawn from FRun
  QGlyphRun FRun;
  qreal FRunAdvance = 0;
  qreal FWidth = 0;
  qreal FHeight = 0;
};
