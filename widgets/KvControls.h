#pragma once
// TKvLabel: the clickable caption with hot tracking, a drop shadow and a link.

#include "core/Types.h"
#include "widgets/CaptionLayout.h"

#include <QCursor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

class QPainter;

enum TShadowLayout : std::uint8_t { slTopLeft = 0, slTopRight = 1, slBottomLeft = 2, slBottomRight = 3 };

// Font styles as a set of flags.
enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

enum class TTextLayout { tlTop, tlCenter, tlBottom };

// Flags of DoDrawText, after the system text call it imitates.
enum TDrawTextFlag : std::uint32_t {
  DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_WORDBREAK = 0x10,
  DT_EXPANDTABS = 0x40, DT_NOPREFIX = 0x800, DT_CALCRECT = 0x400,
};

class TKvLabel : public QWidget {
  Q_OBJECT

 public:
  // A label made with its bounds held measures nothing until they are let go.
  enum class TBounds { Measured, Held };
  explicit TKvLabel(QWidget* parent = nullptr, TBounds bounds = TBounds::Measured);

  // The base label.
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& caption);
  TColor FontColor() const { return FFontColor; }  // the colour of the caption's font
  void SetFontColor(TColor color);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool on);
  // Qt::AlignLeft, AlignHCenter or AlignRight.
  Qt::Alignment Alignment() const { return FAlignment; }
  void SetAlignment(Qt::Alignment alignment);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout layout);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool on);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool on);
  bool Transparent() const { return FTransparent; }  // off: the background is filled with Color
  void SetTransparent(bool on);
  TColor Color() const { return FColor; }
  void SetColor(TColor color);

  // Additions.
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool on);
  TColor HotColor() const { return FHotColor; }
  void SetHotColor(TColor color);
  TFontStyles HotStyle() const { return FHotStyle; }
  void SetHotStyle(TFontStyles style);
  Qt::CursorShape HotCursor() const { return FHotCursor; }
  void SetHotCursor(Qt::CursorShape cursor);
  std::int32_t ShadowSize() const { return FShadowSize; }
  void SetShadowSize(std::int32_t size);
  TColor ShadowColor() const { return FShadowColor; }
  void SetShadowColor(TColor color);
  TShadowLayout ShadowLayout() const { return FShadowLayout; }
  void SetShadowLayout(TShadowLayout layout);
  QString URL() const { return FURL; }
  void SetURL(const QString& url);

  // Crisp: every pixel of the text is drawn in full or not at all, as the
  // antialiased text covers it at least half or less, for a caption whose
  // thin stroke would otherwise smear into one faint row.
  bool Crisp() const { return FCrisp; }
  void SetCrisp(bool on);

  bool Hot() const { return FHot; }

  // A click from elsewhere than the mouse (an assistive tool's press): the
  // click, then the link, as for the mouse.
  void Press() { Clicked(); }

  // Draws (painter set) or measures (DT_CALCRECT) the text into r.
  void DoDrawText(QPainter* painter, QRect& r, std::uint32_t flags);
  void AdjustBounds();
  // Measuring a caption loads its font, which costs a window's first frame
  // several milliseconds. While held, the bounds stay as they are; letting
  // them go measures once, with everything that changed meanwhile.
  bool BoundsHeld() const { return FBoundsHeld; }
  void ReleaseBounds();

 signals:
  void Click();  // OnClick: primary button pressed and released on the caption

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Clicked();  // base click, then the link
  void EnterHot();  // the pointer crossed the edge inwards
  void LeaveHot();  // and outwards
  void FollowHeldPointer(const QPoint& pos);
  QPoint ShadowOffset() const;
  QRect ChangedArea(const QString& before);  // where the caption's pixels may differ from before's
  QFont CanvasFont() const;  // the caption's font, in the hot style while hot
  // One pass of the text in one colour: drawn into r, or under DT_CALCRECT
  // r becomes the text's box at r's top-left corner.
  void DrawPass(QPainter* painter, const QFont& font, TColor color, const QString& text, QRect& r,
                std::uint32_t flags) const;
  void DrawCrisp(QPainter& painter, const QFont& font, const QColor& color, const QString& text,
                 const QRect& r, int textFlags) const;

  QString FCaption;
  TColor FFontColor = clWindowText;
  bool FAutoSize = true;
  Qt::Alignment FAlignment = Qt::AlignLeft;
  TTextLayout FLayout = TTextLayout::tlTop;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  bool FTransparent = true;
  TColor FColor = clBtnFace;

  bool FHotTrack = false;
  TColor FHotColor = clBlue;
  TFontStyles FHotStyle = fsUnderline;
  Qt::CursorShape FHotCursor = Qt::PointingHandCursor;
  std::int32_t FShadowSize = 0;
  TColor FShadowColor = clBtnShadow;
  TShadowLayout FShadowLayout = slBottomRight;
  QString FURL;
  bool FCrisp = false;
  bool FBoundsHeld = false;
  bool FBoundsStale = false;  // asked to adjust while held

  bool FHot = false;
  // The cursor the caption had when it turned hot; empty when it had none of
  // its own and showed its parent's.
  std::optional<QCursor> FSavedCursor;
  bool FPressed = false;  // the primary button went down on the caption
  bool FPointerInside = false;  // where a held button last had the pointer
  // The text as last laid out: measured once when it changes, then drawn
  // from by the shadow and the text of every paint until it changes again.
  mutable TCaptionLayout FTextLayout;
};
