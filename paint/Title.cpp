/*
 * Paints the title screen by turning a table of letters into pen strokes on a canvas, then adding
 * lines of text. Each letter's strokes are written around its own anchor, and a small adapter
 * shifts them to the canvas. The colours and offsets come from the table in the header. Pen and
 * font settings live on the canvas and carry over from one step to the next, so the order of the
 * steps matters.
 */
#include "paint/Title.h"

#include "core/Maker.h"
#include "paint/Canvas.h"

#include <QCoreApplication>

#include <functional>

namespace {

// Strokes in a letter's own coordinates, (0, 0) at its anchor.
class TGlyphPen {
 public:
  TGlyphPen(TCanvas& canvas, std::int32_t x, std::int32_t y) : FCanvas(canvas), FX(x), FY(y) {}

  void MoveTo(std::int32_t x, std::int32_t y) { FCanvas.MoveTo(FX + x, FY + y); }
  void LineTo(std::int32_t x, std::int32_t y) { FCanvas.LineTo(FX + x, FY + y); }
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    FCanvas.Ellipse(FX + x1, FY + y1, FX + x2, FY + y2);
  }
  void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
           std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    FCanvas.Arc(FX + x1, FY + y1, FX + x2, FY + y2, FX + x3, FY + y3, FX + x4, FY + y4);
  }

 private:
  TCanvas& FCanvas;
  std::int32_t FX, FY;
};

// Lower-case letters stand from 40 down to the baseline at 100. The hooks at
// the top of r and a end in a ball.
void Ball(TGlyphPen& p, std::int32_t x, std::int32_t y) { p.Ellipse(x - 4, y - 4, x + 5, y + 5); }

void GlyphV(TGlyphPen& p) {
  p.MoveTo(4, 2);
  p.LineTo(50, 98);
  p.LineTo(96, 2);
}

void GlyphO(TGlyphPen& p) { p.Ellipse(6, 40, 62, 100); }

// The arc is centred at (30, 62) with radius 22, so its end towards (52, 40) lies near (45.6,
// 46.4), which is where the ball sits.
void GlyphR(TGlyphPen& p) {
  p.MoveTo(8, 40);
  p.LineTo(8, 100);
  p.Arc(8, 40, 52, 84, 52, 40, 8, 62);
  Ball(p, 45, 47);
}

void GlyphN(TGlyphPen& p) {
  p.MoveTo(8, 40);
  p.LineTo(8, 100);
  p.Arc(8, 40, 46, 78, 46, 59, 8, 59);
  p.MoveTo(45, 59);
  p.LineTo(45, 100);
}

void GlyphA(TGlyphPen& p) {
  p.Arc(8, 40, 44, 72, 44, 56, 8, 44);
  Ball(p, 12, 47);
  p.MoveTo(43, 56);
  p.LineTo(43, 100);
  p.Ellipse(6, 68, 44, 100);
}

// The bowls end at (42, 72) and (42, 68); a wide pen hides the 4-pixel overlap.
void GlyphS(TGlyphPen& p) {
  p.Arc(18, 40, 66, 72, 66, 48, 42, 72);
  p.Arc(18, 68, 66, 100, 18, 92, 42, 68);
}

void GlyphK(TGlyphPen& p) {
  p.MoveTo(8, 0);
  p.LineTo(8, 100);
  p.MoveTo(42, 42);
  p.LineTo(10, 74);
  p.MoveTo(22, 63);
  p.LineTo(44, 100);
}

// Must keep the order of LogoLetters, since one index picks both the strokes and the colour and
// offset.
const std::array<std::function<void(TGlyphPen&)>, LogoLetters.size()> Glyphs{
    GlyphV, GlyphO, GlyphR, GlyphN, GlyphA, GlyphS, GlyphK};

}  // namespace

void DrawLogoLetter(std::size_t index, std::int32_t x, std::int32_t y, TCanvas& canvas) {
  // at() throws on a bad index before the unchecked Glyphs[index] is reached.
  const TLogoLetter& letter = LogoLetters.at(index);
  canvas.PenColor = letter.Color;
  TGlyphPen pen(canvas, x + letter.Dx, y + letter.Dy);
  Glyphs[index](pen);
}

void DrawLogo(std::int32_t x, std::int32_t y, TCanvas& canvas) {
  for (std::size_t i = 0; i < LogoLetters.size(); ++i) DrawLogoLetter(i, x, y, canvas);
}

void DrawTitle(TCanvas& canvas, const QFont& fieldFont) {
  canvas.PenColor = clWhite;
  canvas.PenWidth = 5;
  // Comes before the logo and texts because its brush fills the inside of the frame.
  canvas.RoundRect(100, 50, 700, 450, 20, 20);
  canvas.PenWidth = 12;
  DrawLogo(140, 100, canvas);
  // A second pass 6 pixels to the right thickens the upright strokes from 12 to 18.
  DrawLogo(146, 100, canvas);

  canvas.Font = fieldFont;
  canvas.FontColor = clYellow;
  canvas.Font.setBold(true);
  canvas.Font.setPixelSize(29);
  canvas.TextOut(320, 240, QCoreApplication::translate("Title", "by Kelvadyne"));

  canvas.Font.setPixelSize(13);
  canvas.Font.setBold(false);
  canvas.FontColor = clLime;
  canvas.TextOut(350, 280, MakerWebAddress);

  canvas.FontColor = clRed;
  canvas.TextOut(300, 400, QCoreApplication::translate("Title", TitlePrompt));
}
