#include "widgets/CaptionLayout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace {

// drawText's width for a line that does not wrap.
constexpr qreal Unbounded = 0x01000000;

constexpr int Unsupported = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextJustificationForced |
                            Qt::AlignJustify | Qt::AlignBottom | Qt::AlignVCenter |
                            Qt::TextForceRightToLeft | Qt::TextSingleLine;

// Whether the text is one line of plain text, laid out left to right.
bool Covered(const QString& text, int flags) {
  if (flags & Unsupported) return false;
  const bool marks = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
  return std::none_of(text.begin(), text.end(), [&](QChar c) {
    switch (c.direction()) {
      case QChar::DirL: case QChar::DirEN: case QChar::DirES: case QChar::DirET:
      case QChar::DirCS: case QChar::DirNSM: case QChar::DirBN: case QChar::DirWS:
      case QChar::DirON:
        break;
      default:
        return true;  // right to left, embeddings, breaks
    }
    return c == QChar::LineSeparator || c == QChar(0x9c) || (marks && c == u'&');
  });
}

}  // namespace

bool TCaptionLayout::Prepare(const QFont& font, const QPaintDevice* device, const QString& text,
                             int flags) {
  const int dpiX = device ? device->logicalDpiX() : 0;
  const int dpiY = device ? device->logicalDpiY() : 0;
  const int allFlags = flags;
  FAlignment = flags & Qt::AlignHorizontal_Mask;
  flags &= ~Qt::AlignHorizontal_Mask;
  if (FFont == font && FFlags == flags && FText == text && FDpiX == dpiX && FDpiY == dpiY &&
      (FLayout || FComposed || !FCovered))
    return FCovered;

  FText = text;
  FFont = font;
  FFlags = flags;
  FDpiX = dpiX;
  FDpiY = dpiY;
  FLayout.reset();
  FComposed = false;
  FCovered = Covered(text, allFlags);
  if (!FCovered) return false;

  if (!text.isEmpty() && TDigitGlyphs::Composable(text)) {
    if (PrepareDigits(font, device)) {
      FComposed = true;
      FDigits->Compose(text, FRun, FWidth, FRunAdvance);
      FHeight = FDigits->Height();
      return true;
    }
  }

  // As drawText lays out: left to right, aligned by hand afterwards, lines
  // on whole pixels below each other, trailing spaces counted.
  FLayout = std::make_unique<QTextLayout>(text, font, device);
  const QFontMetricsF metrics(FLayout->font());
  if (text.isEmpty()) {
    FWidth = 0;
    FHeight = metrics.height();
    return true;
  }
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  FLayout->setTextOption(option);
  FLayout->setCacheEnabled(true);
  const qreal leading = metrics.leading();
  FWidth = 0;
  FHeight = -leading;
  FLayout->beginLayout();
  for (QTextLine line = FLayout->createLine(); line.isValid(); line = FLayout->createLine()) {
    line.setLineWidth(Unbounded);
    FHeight = std::ceil(FHeight + leading);
    line.setPosition(QPointF(0, FHeight));
    FHeight += line.ascent() + line.descent();
    FWidth = std::max(FWidth, line.naturalTextWidth());
  }
  FLayout->endLayout();
  return true;
}

std::optional<qreal> TCaptionLayout::ChangeStart(const QFont& font, const QPaintDevice* device,
                                                 const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty() || !TDigitGlyphs::Composable(a) || !TDigitGlyphs::Composable(b))
    return std::nullopt;
  if (!PrepareDigits(font, device)) return std::nullopt;
  return FDigits->ChangeStart(a, b);
}

bool TCaptionLayout::PrepareDigits(const QFont& font, const QPaintDevice* device) {
  if (!FDigits) FDigits = std::make_unique<TDigitGlyphs>();
  return FDigits->Prepare(font, device);
}

QSize TCaptionLayout::Size() const {
  return QSize(static_cast<int>(std::ceil(FWidth)), static_cast<int>(std::ceil(FHeight)));
}

void TCaptionLayout::Draw(QPainter& painter, const QRectF& r) const {
  if (!FCovered || FText.isEmpty()) return;
  // Centring rounds through the painter's scale; Qt's engine would also
  // follow the painter's direction, which the game keeps left to right.
  if (painter.transform().type() > QTransform::TxScale || painter.layoutDirection() == Qt::RightToLeft) {
    painter.drawText(r, FFlags | FAlignment, FText);
    return;
  }
  qreal xoff = 0;
  if (FAlignment & Qt::AlignRight) {
    xoff = r.width() - FWidth;
  } else if (FAlignment & Qt::AlignHCenter) {
    const qreal scale = painter.transform().m11();
    xoff = (r.width() - FWidth) / 2;
    if (scale != 0) xoff = qRound(xoff * scale) / scale;
  }
  const QRectF bounds(r.x() + xoff, r.y(), FWidth, FHeight);
  const bool clip = !(FFlags & Qt::TextDontClip) && !r.contains(bounds);
  if (clip) {
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
  }
  // Where a line of that advance starts in the box, as aligned.
  const auto lineOffset = [&](qreal advance) -> qreal {
    if (FAlignment & Qt::AlignRight) return r.width() - advance;
    if (FAlignment & Qt::AlignHCenter) return (r.width() - advance) / 2;
    return 0;
  };
  if (FComposed) {
    // Placed as a line is: by its advance, not rounded to pixels, but cut
    // to the layout's 1/64 of a pixel before the painter's scale.
    const qreal x = std::trunc((r.x() + lineOffset(FRunAdvance)) * 64) / 64;
    painter.drawGlyphRun(QPointF(x, r.y()), FRun);
  }
  for (int i = 0; FLayout && i < FLayout->lineCount(); ++i) {
    const QTextLine line = FLayout->lineAt(i);
    line.draw(&painter, QPointF(r.x() + lineOffset(line.horizontalAdvance()), r.y()));
  }
  if (clip) painter.restore();
}
