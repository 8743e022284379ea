// A caption laid out once draws the very pixels that drawText draws, over
// faces, sizes, styles, texts, alignments, rectangles and pixel ratios.

#include "widgets/CaptionLayout.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int Flags[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};

const char* const Texts[] = {"0", "17", "1234567", "-5", "111", "2147483647", "-2147483648", "7-7", "READY", "PLAYING", "PAUSE", "A", "?", "_", "X",
                             "Easy", "Hiscores", "by Kelvadyne", "www.kelvadyne.example",
                             "  spaced  ", " ", "", "AVAWAY ffi fl", "Ünïcödé €", "W"};

// The style is a bit mask: 1 bold, 2 italic, 4 underline, 8 strike-out, 16 no antialiasing. So 5
// is bold and underlined, and 17 is bold without antialiasing.
QFont Face(const char* family, int pixels, int style) {
  QFont font{QString::fromLatin1(family)};
  font.setPixelSize(pixels);
  font.setBold(style & 1);
  font.setItalic(style & 2);
  font.setUnderline(style & 4);
  font.setStrikeOut(style & 8);
  if (style & 16) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// The two ways of drawing one text into r, each on a black picture.
struct TPictures {
  QImage ByDrawText, ByLayout;
};

TPictures Draw(const QFont& font, const QString& text, int flags, const QRect& r, qreal ratio) {
  TPictures pictures;
  for (const bool byLayout : {false, true}) {
    // The picture is sized in device pixels, 300 x 90 at ratio 1.5, while the ratio set on it
    // keeps the painter's coordinates in the logical 200 x 60.
    QImage image(QSize(200, 60) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 0));
    TCaptionLayout layout;
    const int textFlags = flags | Qt::AlignTop | Qt::TextIncludeTrailingSpaces;
    if (byLayout) {
      // Prepare comes before Draw and has to accept the text. The check is an EXPECT because a
      // fatal ASSERT is only allowed in a function that returns void.
      EXPECT_TRUE(layout.Prepare(painter.font(), painter.device(), text, textFlags));
      // Twice, like shadow and text: the second draw reuses the layout.
      painter.setPen(QColor(0, 0, 255));
      layout.Draw(painter, r.translated(1, 1));
      EXPECT_TRUE(layout.Prepare(painter.font(), painter.device(), text, textFlags));
      painter.setPen(QColor(255, 255, 0));
      layout.Draw(painter, r);
    } else {
      painter.setPen(QColor(0, 0, 255));
      painter.drawText(r.translated(1, 1), textFlags, text);
      painter.setPen(QColor(255, 255, 0));
      painter.drawText(r, textFlags, text);
    }
    // Ending the painter completes the drawing before the image is copied into the result.
    painter.end();
    (byLayout ? pictures.ByLayout : pictures.ByDrawText) = image;
  }
  return pictures;
}

TEST(CaptionLayout, DrawsTheSamePixelsAsDrawText) {
  // Counts the pairs so that the test cannot pass with a loop that ran empty. The lists give 3
  // faces x 6 sizes x 9 styles x 25 texts x 3 alignments x 3 ratios x 3 rectangles, which is
  // 109350.
  int compared = 0;
  for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
    for (const int pixels : {8, 11, 13, 19, 25, 29})
      for (const int style : {0, 1, 2, 3, 4, 5, 8, 16, 17})
        for (const char* raw : Texts)
          for (const int flags : Flags)
            for (const qreal ratio : {1.0, 1.5, 2.0}) {
              const QFont font = Face(family, pixels, style);
              const QString text = QString::fromUtf8(raw);
              const QSize fit = QFontMetrics(font).boundingRect(QRect(0, 0, 1000, 1000),
                                    Qt::AlignLeft | Qt::TextIncludeTrailingSpaces, text).size();
              // The caption's own size, wider and taller, and too small.
              for (const QSize size : {fit, fit + QSize(13, 5), fit - QSize(4, 3)}) {
                // The rectangle starts away from the origin, so a layout that ignored its position
                // would show. In the size that is too small, drawText clips the text to the
                // rectangle, and the layout has to cut it at the same pixels.
                const QRect r(QPoint(7, 9), size);
                const TPictures p = Draw(font, text, flags, r, ratio);
                ++compared;
                // A fatal check ends the test at the first mismatch, instead of reporting
                // thousands of them.
                ASSERT_EQ(p.ByLayout, p.ByDrawText)
                    << family << " " << pixels << "px style " << style << " \"" << raw
                    << "\" flags " << flags << " ratio " << ratio << " " << size.width() << "x"
                    << size.height();
              }
            }
  EXPECT_GT(compared, 10000);
}

// It measures what QFontMetrics measures, from the layout it then draws.
TEST(CaptionLayout, MeasuresAsTheFontMetrics) {
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextIncludeTrailingSpaces;
  for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
    for (const int pixels : {8, 11, 13, 19, 25, 29})
      for (const int style : {0, 1, 2, 3, 4, 16})
        for (const char* raw : Texts) {
          const QFont font = Face(family, pixels, style);
          const QString text = QString::fromUtf8(raw);
          TCaptionLayout layout;
          // A null device is passed because nothing is drawn here: measuring needs only the font,
          // the text and the flags.
          ASSERT_TRUE(layout.Prepare(font, nullptr, text, flags));
          // Only the sizes are compared. Without word wrap the 100 x 10 rectangle does not limit
          // the measured text, so longer captions still give their full box.
          EXPECT_EQ(layout.Size(),
                    QFontMetrics(font).boundingRect(QRect(3, 4, 100, 10), flags, text).size())
              << family << " " << pixels << "px style " << style << " \"" << raw << "\"";
        }
}

// Prepare answers false for what the layout does not handle: tabs, line breaks, word wrap,
// mnemonics, vertical centring and right-to-left text. An ampersand is refused only together with
// the mnemonic flag.
TEST(CaptionLayout, LeavesToDrawTextWhatItDoesNotCover) {
  const QFont font("Liberation Sans");
  TCaptionLayout layout;
  const int plain = Qt::AlignLeft | Qt::AlignTop;
  struct TCase {
    const char* Text;
    int Flags;
    bool Covered;
  } cases[] = {
      {"A&B", plain, true},
      {"A&B", plain | Qt::TextShowMnemonic, false},
      {"A\tB", plain, false},
      {"A\nB", plain, false},
      {"A\u2028B", plain, false},
      {"AB", plain | Qt::TextWordWrap, false},
      {"AB", Qt::AlignLeft | Qt::AlignVCenter, false},
      {"\u05e9\u05dc\u05d5\u05dd", plain, false},  // right to left
      {"AB", plain, true},
  };
  // One layout object goes through the cases in turn, so the last one also shows that it still
  // accepts plain text after a run of refusals.
  for (const TCase& c : cases)
    EXPECT_EQ(layout.Prepare(font, nullptr, QString::fromUtf8(c.Text), c.Flags), c.Covered)
        << c.Text << " " << c.Flags;
}

}  // namespace
