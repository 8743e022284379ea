#include "widgets/KvControls.h"

#include "paint/Colors.h"
#include "widgets/Accessibility.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// A shadow farther away than the largest widget cannot be seen; capping the
// offset keeps the rectangle arithmetic far from integer overflow.
constexpr std::int32_t MaxShadowOffset = QWIDGETSIZE_MAX;

int QtTextFlags(std::uint32_t flags) {
  int qt = Qt::AlignTop;
  if (flags & DT_CENTER)
    qt |= Qt::AlignHCenter;
  else if (flags & DT_RIGHT)
    qt |= Qt::AlignRight;
  else
    qt |= Qt::AlignLeft;
  // Spaces at the end count, as they do for the desktop's text call, so that
  // the one space of an empty caption measures one space wide.
  qt |= (flags & DT_WORDBREAK) ? Qt::TextWordWrap : Qt::TextIncludeTrailingSpaces;
  if (flags & DT_EXPANDTABS) qt |= Qt::TextExpandTabs;
  if (!(flags & DT_NOPREFIX)) qt |= Qt::TextShowMnemonic;  // "&x" marks x, "&&" is "&"
  return qt;
}

// The smallest rectangle holding both; an empty rectangle adds nothing.
QRect Union(const QRect& a, const QRect& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return a.united(b);
}

int RightEdge(const QRect& r) { return r.x() + r.width(); }
int BottomEdge(const QRect& r) { return r.y() + r.height(); }

void ApplyStyle(QFont& font, TFontStyles style) {
  font.setBold(style & fsBold);
  font.setItalic(style & fsItalic);
  font.setUnderline(style & fsUnderline);
  font.setStrikeOut(style & fsStrikeOut);
}

}  // namespace

TKvLabel::TKvLabel(QWidget* parent, TBounds bounds) : QWidget(parent), FBoundsHeld(bounds == TBounds::Held) {
  InstallControlAccessibility();
  AdjustBounds();
}

void TKvLabel::SetCaption(const QString& caption) {
  if (caption == FCaption) return;
  const QString before = std::exchange(FCaption, caption);
  const QRect bounds = geometry();
  AdjustBounds();
  update(geometry() == bounds ? ChangedArea(before) : rect());
  // The caption is the accessible name unless the caption has one of its own.
  if (QAccessible::isActive() && accessibleName().isEmpty()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void TKvLabel::SetFontColor(TColor color) {
  if (color == FFontColor) return;
  FFontColor = color;
  update();
}

void TKvLabel::SetAutoSize(bool on) {
  if (on == FAutoSize) return;
  FAutoSize = on;
  AdjustBounds();
}

void TKvLabel::SetAlignment(Qt::Alignment alignment) {
  if (alignment == FAlignment) return;
  FAlignment = alignment;
  update();
}

void TKvLabel::SetLayout(TTextLayout layout) {
  if (layout == FLayout) return;
  FLayout = layout;
  update();
}

void TKvLabel::SetWordWrap(bool on) {
  if (on == FWordWrap) return;
  FWordWrap = on;
  AdjustBounds();
  update();
}

void TKvLabel::SetShowAccelChar(bool on) {
  if (on == FShowAccelChar) return;
  FShowAccelChar = on;
  AdjustBounds();
  update();
}

void TKvLabel::SetTransparent(bool on) {
  if (on == FTransparent) return;
  FTransparent = on;
  // An opaque caption fills all of itself, so what lies behind it need not
  // be painted first: the score caption changes every tick.
  setAttribute(Qt::WA_OpaquePaintEvent, !on);
  update();
}

void TKvLabel::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color;
  update();
}

void TKvLabel::SetHotTrack(bool on) { FHotTrack = on; }

void TKvLabel::SetHotColor(TColor color) {
  FHotColor = color;
  update();
}

void TKvLabel::SetHotStyle(TFontStyles style) {
  FHotStyle = style;
  update();
}

void TKvLabel::SetHotCursor(Qt::CursorShape cursor) { FHotCursor = cursor; }

void TKvLabel::SetShadowSize(std::int32_t size) {
  if (size == FShadowSize) return;
  FShadowSize = size;
  AdjustBounds();
  update();
}

void TKvLabel::SetShadowColor(TColor color) {
  FShadowColor = color;
  update();
}

void TKvLabel::SetShadowLayout(TShadowLayout layout) {
  if (layout == FShadowLayout) return;
  FShadowLayout = layout;
  AdjustBounds();
  update();
}

void TKvLabel::SetURL(const QString& url) { FURL = url; }

void TKvLabel::SetCrisp(bool on) {
  if (on == FCrisp) return;
  FCrisp = on;
  update();
}

// A number's digits from the first that changed on, shadow included (the
// score's tick repaints one or two of them); otherwise all of the label.
QRect TKvLabel::ChangedArea(const QString& before) {
  const bool leftToRight = !(FAlignment & (Qt::AlignRight | Qt::AlignHCenter)) &&
                           layoutDirection() == Qt::LeftToRight;
  if (!isEnabled() || FCrisp || FWordWrap || FLayout != TTextLayout::tlTop || !leftToRight)
    return rect();
  const std::optional<qreal> start = FTextLayout.ChangeStart(CanvasFont(), this, before, FCaption);
  if (!start) return rect();
  const int left = std::max(0, static_cast<int>(std::floor(*start + std::min(0, ShadowOffset().x()))));
  return QRect(left, 0, width() - left, height());
}

QPoint TKvLabel::ShadowOffset() const {
  const int s = std::min(FShadowSize, MaxShadowOffset);
  switch (FShadowLayout) {
    case slTopLeft:
      return {-s, -s};
    case slTopRight:
      return {s, -s};
    case slBottomLeft:
      return {-s, s};
    case slBottomRight:
      break;
  }
  return {s, s};
}

QFont TKvLabel::CanvasFont() const {
  QFont canvasFont = font();
  if (FHot) ApplyStyle(canvasFont, FHotStyle);  // replaces the font's own style
  return canvasFont;
}

void TKvLabel::DrawPass(QPainter* painter, const QFont& font, TColor color, const QString& text,
                        QRect& r, std::uint32_t flags) const {
  if (flags & DT_CALCRECT) {
    const int measureFlags = QtTextFlags(flags & ~(DT_CENTER | DT_RIGHT));
    const QSize size = FTextLayout.Prepare(font, this, text, measureFlags)
                           ? FTextLayout.Size()
                           : QFontMetrics(font).boundingRect(r, measureFlags, text).size();
    r = QRect(r.topLeft(), size);
    return;
  }
  if (!painter) return;
  const int textFlags = QtTextFlags(flags);
  if (FCrisp) {
    DrawCrisp(*painter, font, ToQColor(color), text, r, textFlags);
    return;
  }
  painter->setFont(font);
  painter->setPen(ToQColor(color));
  if (FTextLayout.Prepare(painter->font(), painter->device(), text, textFlags))
    FTextLayout.Draw(*painter, r);
  else
    painter->drawText(r, textFlags, text);
}

void TKvLabel::DrawCrisp(QPainter& painter, const QFont& font, const QColor& color,
                         const QString& text, const QRect& r, int textFlags) const {
  // The antialiased text's coverage, in device pixels, then each pixel in
  // full where it is half covered or more.
  const qreal ratio = painter.device()->devicePixelRatioF();
  constexpr double InchesPerMetre = 1 / 0.0254;
  QImage mask(r.size() * ratio, QImage::Format_Alpha8);
  mask.setDevicePixelRatio(ratio);
  mask.setDotsPerMeterX(qRound(painter.device()->logicalDpiX() * InchesPerMetre));
  mask.setDotsPerMeterY(qRound(painter.device()->logicalDpiY() * InchesPerMetre));
  mask.fill(Qt::transparent);
  {
    QPainter coverage(&mask);
    coverage.setFont(font);
    coverage.setPen(Qt::black);
    coverage.drawText(QRect(QPoint(0, 0), r.size()), textFlags, text);
  }
  QImage crisp(mask.size(), QImage::Format_ARGB32_Premultiplied);
  crisp.setDevicePixelRatio(ratio);
  const QRgb ink = color.rgb();
  for (int y = 0; y < mask.height(); ++y) {
    const uchar* covered = mask.constScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(crisp.scanLine(y));
    for (int x = 0; x < mask.width(); ++x) out[x] = covered[x] >= 128 ? ink : 0;
  }
  painter.drawImage(r.topLeft(), crisp);
}

void TKvLabel::DoDrawText(QPainter* painter, QRect& r, std::uint32_t flags) {
  QString text = FCaption;
  // Measure one line of height for a caption that shows nothing.
  if ((flags & DT_CALCRECT) && (text.isEmpty() || (FShowAccelChar && text == QLatin1String("&"))))
    text += QLatin1Char(' ');
  if (!FShowAccelChar) flags |= DT_NOPREFIX;

  if (isEnabled()) {
    const QFont canvasFont = CanvasFont();
    QRect shadow;
    if (FShadowSize > 0) {
      shadow = r.translated(ShadowOffset());
      // Measuring: the shadow is the same text in the same font, so it has
      // the text's box, set once the text is measured below.
      if (!(flags & DT_CALCRECT)) DrawPass(painter, canvasFont, FShadowColor, text, shadow, flags);
    }
    DrawPass(painter, canvasFont, FHot ? FHotColor : FFontColor, text, r, flags);
    if (FShadowSize > 0) {
      if (flags & DT_CALCRECT) shadow.setSize(r.size());
      r = Union(r, shadow);
    }
  } else {
    // Engraved: a light copy one pixel down and right, the dark text on top.
    const QFont canvasFont = font();
    r.translate(1, 1);
    DrawPass(painter, canvasFont, clBtnHighlight, text, r, flags);
    r.translate(-1, -1);
    DrawPass(painter, canvasFont, clBtnShadow, text, r, flags);
  }
}

void TKvLabel::ReleaseBounds() {
  if (!FBoundsHeld) return;
  FBoundsHeld = false;
  if (std::exchange(FBoundsStale, false)) AdjustBounds();
}

void TKvLabel::AdjustBounds() {
  if (FBoundsHeld) {
    FBoundsStale = true;
    return;
  }
  if (!FAutoSize) return;
  QRect r = rect();
  DoDrawText(nullptr, r, DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0u));
  int left = x();
  if (FAlignment & Qt::AlignRight) left += width() - RightEdge(r);  // keeps the right edge
  setGeometry(left, y(), RightEdge(r), BottomEdge(r));
}

void TKvLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (!FTransparent) painter.fillRect(rect(), ToQColor(FColor));

  std::uint32_t alignment = DT_LEFT;
  if (FAlignment & Qt::AlignRight)
    alignment = DT_RIGHT;
  else if (FAlignment & Qt::AlignHCenter)
    alignment = DT_CENTER;
  const std::uint32_t flags = DT_EXPANDTABS | alignment | (FWordWrap ? DT_WORDBREAK : 0u);

  QRect r = rect();
  if (FLayout != TTextLayout::tlTop) {
    QRect calc = r;
    DoDrawText(&painter, calc, flags | DT_CALCRECT);
    const int freeHeight = height() - BottomEdge(calc);
    r.translate(0, FLayout == TTextLayout::tlBottom ? freeHeight : freeHeight / 2);
  }
  DoDrawText(&painter, r, flags);
}

void TKvLabel::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  EnterHot();
}

void TKvLabel::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  LeaveHot();
}

void TKvLabel::EnterHot() {
  if (!FHotTrack || FHot || !isEnabled()) return;
  FHot = true;
  FSavedCursor.reset();
  if (testAttribute(Qt::WA_SetCursor)) FSavedCursor = cursor();
  setCursor(FHotCursor);
  update();
}

void TKvLabel::LeaveHot() {
  // HotTrack is not looked at: turning it off does not strand a hot caption.
  if (!FHot || !isEnabled()) return;
  FHot = false;
  if (FSavedCursor)
    setCursor(*FSavedCursor);
  else
    unsetCursor();
  update();
}

// While a button is held the caption has the pointer to itself and Qt tells
// it of no crossing until the release, so it watches its edge itself.
void TKvLabel::FollowHeldPointer(const QPoint& pos) {
  const bool inside = rect().contains(pos);
  if (inside == FPointerInside) return;
  FPointerInside = inside;
  if (inside)
    EnterHot();
  else
    LeaveHot();
}

void TKvLabel::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (event->buttons() != Qt::NoButton) FollowHeldPointer(event->position().toPoint());
}

// Every button's events stay with the caption, so a press on it never
// reaches the window below (which would start a drag, say).
void TKvLabel::mousePressEvent(QMouseEvent* event) {
  event->accept();
  FPointerInside = true;
  if (event->button() == Qt::LeftButton) FPressed = true;
}

// The second press of a double click does not make a second click.
void TKvLabel::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void TKvLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const QPoint pos = event->position().toPoint();
  FollowHeldPointer(pos);
  if (event->button() != Qt::LeftButton || !FPressed) return;
  FPressed = false;
  if (rect().contains(pos)) Clicked();  // may delete this caption
}

void TKvLabel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) AdjustBounds();
  if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange) update();
}

void TKvLabel::Clicked() {
  // A slot may close and delete the window holding this caption; the link
  // is still opened, with the address it had before the click.
  const QPointer<TKvLabel> self(this);
  const QString urlBefore = FURL;
  emit Click();
  const QString url = self ? FURL : urlBefore;
  if (!url.isEmpty()) QDesktopServices::openUrl(QUrl(url));  // a failure is not reported
}

#include "moc_KvControls.cpp"
