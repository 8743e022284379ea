#include "paint/Title.h"

#include "core/Maker.h"
#include "paint/Canvas.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

QRgb Rgb(TColor c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

// The play field after a game: lime all over; the window colour is navy.
class TitleTest : public ::testing::Test {
 protected:
  static constexpr int W = 792;
  static constexpr int H = 539;

  TitleTest() : canvas(W, H) {
    fieldFont = QFont("Liberation Sans");
    fieldFont.setPointSize(8);
    canvas.BrushColor = clLime;
    canvas.FillRect(QRect(0, 0, W, H));
    canvas.BrushColor = clNavy;
    canvas.BrushStyle = TBrushStyle::bsSolid;
    canvas.Font = fieldFont;
  }

  QRgb At(int x, int y) const { return canvas.Image().pixel(x, y) | 0xFF000000; }

  // The rectangle a text line of the title covers, in the font it is written in.
  static QRect Cell(int x, int y, const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    return QRect(x, y, metrics.horizontalAdvance(text), metrics.height());
  }

  QFont fieldFont;
  TCanvas canvas;
};

TEST_F(TitleTest, FrameClearsItsInsideAndLeavesTheGameAroundIt) {
  DrawTitle(canvas, fieldFont);
  EXPECT_EQ(At(120, 430), Rgb(clNavy));  // inside, away from everything
  EXPECT_EQ(At(680, 70), Rgb(clNavy));
  EXPECT_EQ(At(400, 50), Rgb(clWhite));  // the frame's top side
  EXPECT_EQ(At(100, 250), Rgb(clWhite));
  EXPECT_EQ(At(699, 250), Rgb(clWhite));
  EXPECT_EQ(At(400, 449), Rgb(clWhite));
  EXPECT_EQ(At(100, 50), Rgb(clLime));   // the rounded-off corner
  EXPECT_EQ(At(50, 25), Rgb(clLime));    // outside the frame
  EXPECT_EQ(At(750, 500), Rgb(clLime));
  EXPECT_EQ(At(400, 460), Rgb(clLime));
}

TEST_F(TitleTest, DrawingItAgainGivesTheSamePicture) {
  DrawTitle(canvas, fieldFont);
  const QImage once = canvas.Image().copy();
  DrawTitle(canvas, fieldFont);
  EXPECT_EQ(canvas.Image(), once);
}

TEST_F(TitleTest, LeavesAWhitePenTwelveWideAtTheEndOfThePrompt) {
  canvas.PenColor = clRed;
  canvas.PenWidth = 3;
  canvas.Font.setItalic(true);  // the title starts from the field's font whatever came before
  DrawTitle(canvas, fieldFont);
  EXPECT_EQ(canvas.PenColor, clWhite);
  EXPECT_EQ(canvas.PenWidth, 12);
  QFont prompt = fieldFont;
  prompt.setPixelSize(13);
  EXPECT_EQ(canvas.PenPos, (TPoint{300 + QFontMetrics(prompt).horizontalAdvance(TitlePrompt), 400}));
  EXPECT_EQ(canvas.Font.family(), fieldFont.family());
  EXPECT_EQ(canvas.Font.pixelSize(), 13);
  EXPECT_FALSE(canvas.Font.bold());
  EXPECT_FALSE(canvas.Font.italic());
}

// Below the word, the text lines show within their own cells only, each in
// its colour (antialiased at the edges) on the window colour.
TEST_F(TitleTest, TextLinesSitInTheirCells) {
  DrawTitle(canvas, fieldFont);
  QFont credit = fieldFont;
  credit.setBold(true);
  credit.setPixelSize(29);
  QFont small = fieldFont;
  small.setPixelSize(13);
  struct Line {
    TColor color;
    QRect cell;
  };
  const Line lines[] = {{clYellow, Cell(320, 240, credit, "by Kelvadyne")},
                        {clLime, Cell(350, 280, small, MakerWebAddress)},
                        {clRed, Cell(300, 400, small, TitlePrompt)}};
  int exact[3] = {0, 0, 0};
  for (int y = 225; y < 440; ++y) {
    for (int x = 110; x < 690; ++x) {
      const QRgb c = At(x, y);
      if (c == Rgb(clNavy)) continue;
      bool inACell = false;
      for (int i = 0; i < 3; ++i) {
        if (!lines[i].cell.contains(x, y)) continue;
        inACell = true;
        exact[i] += c == Rgb(lines[i].color);
      }
      ASSERT_TRUE(inACell) << x << "," << y;
    }
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(exact[i], 10) << i;
    EXPECT_EQ(At(lines[i].cell.left(), lines[i].cell.top()), Rgb(clNavy));
    EXPECT_EQ(At(lines[i].cell.right(), lines[i].cell.bottom()), Rgb(clNavy));
  }
}

// The word with its second copy lies inside the frame and above the credit line.
TEST_F(TitleTest, WordStaysInsideTheFrameAboveTheCredit) {
  DrawTitle(canvas, fieldFont);
  int word = 0;
  for (int y = 60; y < 440; ++y) {  // inside the frame, clear of its rounded corners
    for (int x = 115; x < 685; ++x) {
      if (At(x, y) == Rgb(clNavy)) continue;
      if (y >= 230) continue;  // the text lines
      ASSERT_GE(y, 80) << x << "," << y;
      ASSERT_LT(y, 225) << x << "," << y;
      ASSERT_GE(x, 125) << x << "," << y;
      ASSERT_LT(x, 670) << x << "," << y;
      ++word;
    }
  }
  EXPECT_GT(word, 5000);
}

class LogoLetter : public ::testing::TestWithParam<std::size_t> {};

// Drawn alone on a plain field with a 12-pixel pen, a letter touches nothing
// beyond its slot and half the pen, and shows only in its own colour and the
// window colour (the inside of its ellipses).
TEST_P(LogoLetter, StaysInItsSlotInItsColour) {
  const std::size_t index = GetParam();
  const TLogoLetter& letter = LogoLetters[index];
  TCanvas canvas(792, 539);
  canvas.BrushColor = clBlack;
  canvas.FillRect(QRect(0, 0, 792, 539));
  canvas.PenWidth = 12;
  const int x = 140, y = 100;
  DrawLogoLetter(index, x, y, canvas);

  const int halfPen = 6;
  const QRect slot(QPoint(x + letter.Dx - halfPen, y + letter.Dy - halfPen),
                   QPoint(x + letter.Dx + letter.SlotWidth + halfPen,
                          y + letter.Dy + LogoLetterHeight + halfPen));
  int inked = 0;
  for (int py = 0; py < 539; ++py) {
    for (int px = 0; px < 792; ++px) {
      const QRgb c = canvas.Image().pixel(px, py) | 0xFF000000;
      if (c == Rgb(clBlack)) continue;
      ASSERT_EQ(c, Rgb(letter.Color)) << px << "," << py;
      ASSERT_TRUE(slot.contains(px, py)) << letter.Letter << " at " << px << "," << py;
      ++inked;
    }
  }
  EXPECT_GT(inked, 800) << letter.Letter;
  EXPECT_EQ(canvas.PenColor, letter.Color);
  EXPECT_EQ(canvas.PenWidth, 12);
}

INSTANTIATE_TEST_SUITE_P(Word, LogoLetter, ::testing::Range<std::size_t>(0, LogoLetters.size()),
                         [](const auto& info) {
                           return std::string(1, LogoLetters[info.param].Letter) + "_" +
                                  std::to_string(info.param);
                         });

TEST(Logo, SpellsTheWordInItsSevenColoursWithTheCanvasPen) {
  std::string word;
  std::set<TColor> colours;
  for (const TLogoLetter& letter : LogoLetters) {
    word += letter.Letter;
    colours.insert(letter.Color);
  }
  EXPECT_EQ(word, "Vornask");
  EXPECT_EQ(colours.size(), 7u);

  // A thinner pen draws thinner letters: the word uses the pen it is given.
  const auto inkWith = [](std::int32_t width) {
    TCanvas canvas(792, 539);
    canvas.BrushColor = clBlack;
    canvas.FillRect(QRect(0, 0, 792, 539));
    canvas.PenWidth = width;
    DrawLogo(140, 100, canvas);
    EXPECT_EQ(canvas.PenWidth, width);
    std::set<QRgb> seen;
    int ink = 0;
    for (int y = 0; y < 539; ++y) {
      for (int x = 0; x < 792; ++x) {
        const QRgb c = canvas.Image().pixel(x, y) | 0xFF000000;
        if (c == Rgb(clBlack)) continue;
        seen.insert(c);
        ++ink;
      }
    }
    EXPECT_EQ(seen.size(), 7u);
    return ink;
  };
  EXPECT_LT(inkWith(3) * 2, inkWith(12));
}

}  // namespace
