/*
 * Tests a caption widget with a shadow, a hot look under the pointer, auto-sizing, a disabled look
 * and a link opened by a click. The fixture shows a black window with one yellow caption, and the
 * tests change it through its setters, move the pointer over it or click it, and then look at its
 * size, its paint count or its pixels. Pixel tests grab the caption and compare it with a picture
 * composed from its text pixels, with a second caption, or with what QPainter::drawText draws.
 * Paint counts are read only after pending events have been delivered, because Qt gathers repaints
 * and runs them later. The click tests put a recorder in place of the desktop's link handler and
 * log clicks and links in one list, so that their order can be checked.
 */
#include "widgets/KvControls.h"

#include "paint/Colors.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A caption that counts its paints and its pointer notifications.
class TCountingLabel : public TKvLabel {
 public:
  using TKvLabel::TKvLabel;
  // Tests set this back to zero after delivering pending events, so it then counts only the paints
  // of the step under test.
  int Paints = 0;
  QRegion Painted;  // by the last paint

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++Paints;
    // The region is the part that Qt asked to be repainted, which can be smaller than the widget.
    // Later paints overwrite it, those made by render() included.
    Painted = event->region();
    TKvLabel::paintEvent(event);
  }
};

QFont CaptionFont(int pixels = 20) {
  QFont font("Liberation Sans");
  font.setPixelSize(pixels);
  font.setStyleStrategy(QFont::NoAntialias);  // every pixel is text or background
  return font;
}

// Unlike CaptionFont this one keeps its antialiasing, so score pictures hold blended colours and
// are compared whole instead of being searched for pure text pixels.
QFont ScoreFont() {
  QFont font("Liberation Sans");
  font.setPixelSize(19);
  font.setBold(true);
  return font;
}

// The box Qt's text layout gives the text on one line, spaces at its end included.
QSize TextSize(const QString& text, const QFont& font) {
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextIncludeTrailingSpaces;
  return QFontMetrics(font).boundingRect(QRect(0, 0, 1000, 1000), flags, text).size();
}

const QColor Background(Qt::black);

// A shown window on a black background with one caption on it.
class KvLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QCursor::setPos(2000, 2000);  // off every window, so nothing starts hot
    Host = std::make_unique<QWidget>();
    Host->resize(300, 120);
    QPalette palette = Host->palette();
    palette.setColor(QPalette::Window, Background);
    Host->setPalette(palette);
    Host->setAutoFillBackground(true);
    Label = MakeLabel("Vornask");
    Host->show();
    // Painting and pointer events need a window that is really on screen, so no test starts before
    // the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Host.get()));
  }

  TCountingLabel* MakeLabel(const QString& caption, QPoint pos = QPoint(20, 20)) {
    auto* label = new TCountingLabel(Host.get());
    label->move(pos);
    label->setFont(CaptionFont());
    label->SetFontColor(clYellow);
    label->SetShadowColor(clBlue);
    label->SetHotColor(clLime);
    label->SetCaption(caption);
    // A child created after its parent was shown stays hidden until it is shown itself, as happens
    // with captions that tests add later.
    label->show();
    return label;
  }

  // A caption dressed as the game's score.
  TCountingLabel* MakeScore() {
    TCountingLabel* score = MakeLabel("0", QPoint(20, 60));
    score->setFont(ScoreFont());
    score->SetShadowSize(1);
    score->SetShadowColor(clWhite);
    score->SetHotTrack(true);
    score->SetHotStyle(fsBold);
    score->SetHotColor(clRed);
    // The score fills its own background, so its pixels do not depend on what lies behind it and
    // it can be rendered alone.
    score->SetTransparent(false);
    score->SetColor(clBlack);
    return score;
  }

  // The window is grabbed over the caption's area, not the caption alone, so a transparent caption
  // comes with the black behind it. The fixed format lets pixels be compared as plain RGB values.
  QImage Grab(const TKvLabel* label) const {
    return Host->grab(label->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
  }

  void PointAt(QWidget* widget, QPoint pos) { QTest::mouseMove(widget, pos); }
  void PointAtLabel() { PointAt(Label, QPoint(2, 2)); }
  void PointAway() { PointAt(Host.get(), QPoint(290, 110)); }

  // The window owns the captions as its children, so the raw Label pointer is valid as long as
  // Host lives.
  std::unique_ptr<QWidget> Host;
  TCountingLabel* Label = nullptr;
};

// ---- auto-size

struct TShadowSizeCase {
  std::int32_t Size;
  TShadowLayout Layout;
  int GrowWidth, GrowHeight;
};

std::string LayoutName(TShadowLayout layout) {
  // The enum's value is the index here, so the names have to stand in the order of TShadowLayout.
  const char* names[] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};
  return names[layout];
}

void PrintTo(const TShadowSizeCase& c, std::ostream* os) {
  *os << LayoutName(c.Layout) << " size " << c.Size;
}

std::string ShadowSizeCaseName(const ::testing::TestParamInfo<TShadowSizeCase>& info) {
  // Widened to 64 bits because the negative of INT_MIN does not fit an int. Test names take no
  // minus sign either, so that case ends in "Minus2147483648".
  const std::int64_t size = info.param.Size;
  return LayoutName(info.param.Layout) + "_" +
         (size < 0 ? "Minus" + std::to_string(-size) : std::to_string(size));
}

class KvLabelShadowSizeTest : public KvLabelTest,
                              public ::testing::WithParamInterface<TShadowSizeCase> {};

// The text stays at the top left of the widget, so only a shadow to the right adds width and only
// one at the bottom adds height. A size of 3 adds 3 x 0 for slTopRight and 3 x 3 for
// slBottomRight. Negative sizes add nothing.
TEST_P(KvLabelShadowSizeTest, AutoSizeMakesRoomForTheShadow) {
  const TShadowSizeCase& c = GetParam();
  const QSize text = Label->size();
  Label->SetShadowLayout(c.Layout);
  Label->SetShadowSize(c.Size);
  EXPECT_EQ(Label->size(), text + QSize(c.GrowWidth, c.GrowHeight));
}

INSTANTIATE_TEST_SUITE_P(Layouts, KvLabelShadowSizeTest,
                         ::testing::Values(TShadowSizeCase{3, slTopLeft, 0, 0},
                                           TShadowSizeCase{3, slTopRight, 3, 0},
                                           TShadowSizeCase{3, slBottomLeft, 0, 3},
                                           TShadowSizeCase{3, slBottomRight, 3, 3},
                                           TShadowSizeCase{1, slBottomRight, 1, 1},
                                           TShadowSizeCase{0, slBottomRight, 0, 0},
                                           TShadowSizeCase{-4, slBottomRight, 0, 0},
                                           TShadowSizeCase{-4, slTopLeft, 0, 0},
                                           TShadowSizeCase{INT_MIN, slBottomRight, 0, 0},
                                           TShadowSizeCase{INT_MAX, slTopLeft, 0, 0}),
                         ShadowSizeCaseName);

TEST_F(KvLabelTest, AutoSizeIsTheTextBox) {
  EXPECT_EQ(Label->size(), TextSize("Vornask", CaptionFont()));
}

// The shadow's share is capped at QWIDGETSIZE_MAX. Added uncapped to the width of the text,
// INT_MAX would overflow.
TEST_F(KvLabelTest, HugeShadowStaysWithinTheLargestWidget) {
  const QSize text = Label->size();
  Label->SetShadowSize(INT_MAX);  // bottom right
  EXPECT_EQ(Label->size(), text + QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

struct TCaptionSizeCase {
  const char* Caption;
  bool ShowAccelChar;
  std::int32_t ShadowSize;
  const char* Measured;  // the text whose box the caption must have
};

// An empty caption, or a lone marker with ShowAccelChar on, is measured as one space, so the
// widget never shrinks to nothing. With the option on, "&V" measures as "V" and "&&" as "&"; with
// it off, ampersands count as ordinary characters. Spaces at the end count too.
TEST_F(KvLabelTest, CaptionsThatShowNothingMeasureOneSpace) {
  const TCaptionSizeCase cases[] = {
      {"", true, 0, " "},   {"", false, 0, " "},    {"&", true, 0, " "}, {"", true, 2, " "},
      {"&", true, 1, " "},  {"&", false, 0, "&"},   {"&&", true, 0, "&"}, {"&V", true, 0, "V"},
      {"&V", false, 0, "&V"}, {"a  ", true, 0, "a  "},
  };
  for (const TCaptionSizeCase& c : cases) {
    SCOPED_TRACE(std::string("caption \"") + c.Caption + "\" accel " +
                 (c.ShowAccelChar ? "on" : "off") + " shadow " + std::to_string(c.ShadowSize));
    Label->SetShowAccelChar(c.ShowAccelChar);
    Label->SetShadowSize(c.ShadowSize);
    Label->SetCaption(c.Caption);
    // The shadow lies at the bottom right, so it adds its size to both the width and the height.
    const QSize shadow(c.ShadowSize, c.ShadowSize);
    EXPECT_EQ(Label->size(), TextSize(c.Measured, CaptionFont()) + shadow);
    EXPECT_GT(Label->width(), 0);
  }
}

struct TAlignmentCase {
  Qt::Alignment Alignment;
  bool KeepsRightEdge;
};

TEST_F(KvLabelTest, AutoSizeKeepsTheRightEdgeOfARightAlignedCaption) {
  const TAlignmentCase cases[] = {
      {Qt::AlignLeft, false}, {Qt::AlignHCenter, false}, {Qt::AlignRight, true}};
  for (const TAlignmentCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Alignment));
    Label->SetAlignment(c.Alignment);
    // The right edge starts at 100 + 150 = 250. The new caption makes the widget measure itself
    // again, and a right-aligned one has to move its left side so that the edge stays at 250; the
    // others keep x at 100.
    Label->setGeometry(100, 10, 150, 40);
    Label->SetCaption(Label->Caption() + "X");
    EXPECT_EQ(Label->size(), TextSize(Label->Caption(), CaptionFont()));
    EXPECT_EQ(Label->y(), 10);
    if (c.KeepsRightEdge)
      EXPECT_EQ(Label->x() + Label->width(), 250);
    else
      EXPECT_EQ(Label->x(), 100);
  }
}

TEST_F(KvLabelTest, AutoSizeFollowsCaptionAndFontUnlessOff) {
  Label->SetCaption("Vornask Vornask");
  EXPECT_EQ(Label->size(), TextSize("Vornask Vornask", CaptionFont()));
  Label->setFont(CaptionFont(40));
  EXPECT_EQ(Label->size(), TextSize("Vornask Vornask", CaptionFont(40)));

  Label->SetAutoSize(false);
  Label->resize(30, 10);
  // With auto-size off neither the caption nor the shadow touches the size. Turning it on again
  // measures at once, with both changes and the 40 pixel font taken into account.
  Label->SetCaption("much longer than before");
  Label->SetShadowSize(5);
  EXPECT_EQ(Label->size(), QSize(30, 10));
  Label->SetAutoSize(true);
  EXPECT_EQ(Label->size(), TextSize("much longer than before", CaptionFont(40)) + QSize(5, 5));
}

// A caption created with held bounds takes its position at once but puts off measuring.
// ReleaseBounds then measures for the font, caption and shadow set in the meantime, and leaves the
// position as it was moved.
TEST_F(KvLabelTest, HeldBoundsStayUntilLetGoThenMeasureWhatChanged) {
  auto* held = new TCountingLabel(Host.get(), TKvLabel::TBounds::Held);
  const QRect before = held->geometry();
  held->move(20, 60);
  held->setFont(CaptionFont(40));
  held->SetCaption("Vornask Vornask");
  held->SetShadowSize(3);
  EXPECT_EQ(held->size(), before.size());
  held->ReleaseBounds();
  EXPECT_FALSE(held->BoundsHeld());
  EXPECT_EQ(held->geometry(), QRect(QPoint(20, 60), TextSize("Vornask Vornask", CaptionFont(40)) + QSize(3, 3)));

  // One whose auto-size goes off while held keeps the size it is given.
  auto* fixed = new TCountingLabel(Host.get(), TKvLabel::TBounds::Held);
  fixed->SetAutoSize(false);
  fixed->setGeometry(20, 90, 30, 10);
  fixed->SetCaption("much longer than before");
  fixed->ReleaseBounds();
  EXPECT_EQ(fixed->geometry(), QRect(20, 90, 30, 10));
}

// ---- which writes re-size and repaint

struct TWriteCase {
  const char* Name;
  std::function<void(TKvLabel&)> Write;
  bool Resizes;
  bool Repaints;
};

TEST_F(KvLabelTest, UnchangedShadowWritesDoNothingWhileColourWritesRepaint) {
  // These values are set first so that the two "same" cases really write what is already there.
  Label->SetShadowSize(2);
  Label->SetShadowLayout(slBottomLeft);
  const TWriteCase cases[] = {
      {"same ShadowSize", [](TKvLabel& l) { l.SetShadowSize(2); }, false, false},
      {"same ShadowLayout", [](TKvLabel& l) { l.SetShadowLayout(slBottomLeft); }, false, false},
      {"new ShadowSize", [](TKvLabel& l) { l.SetShadowSize(3); }, true, true},
      {"new ShadowLayout", [](TKvLabel& l) { l.SetShadowLayout(slTopRight); }, true, true},
      {"same HotColor", [](TKvLabel& l) { l.SetHotColor(l.HotColor()); }, false, true},
      {"same HotStyle", [](TKvLabel& l) { l.SetHotStyle(l.HotStyle()); }, false, true},
      {"same ShadowColor", [](TKvLabel& l) { l.SetShadowColor(l.ShadowColor()); }, false, true},
      {"HotTrack", [](TKvLabel& l) { l.SetHotTrack(true); }, false, false},
      {"HotCursor", [](TKvLabel& l) { l.SetHotCursor(Qt::CrossCursor); }, false, false},
      {"URL", [](TKvLabel& l) { l.SetURL("https://kelvadyne.example/"); }, false, false},
  };
  for (const TWriteCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Label->resize(200, 60);  // a size that auto-sizing would change
    // Delivers the paint that the resize caused before the counter is cleared, so that only the
    // write itself is counted.
    QApplication::processEvents();
    Label->Paints = 0;
    c.Write(*Label);
    QApplication::processEvents();
    // Any measuring would replace 200 x 60 by the size of the text and its shadow, so a size still
    // unchanged shows that the write did not measure.
    EXPECT_EQ(Label->size() != QSize(200, 60), c.Resizes);
    EXPECT_EQ(Label->Paints > 0, c.Repaints);
  }
}

// ---- hot tracking

TEST_F(KvLabelTest, HotWhileThePointerRestsOnIt) {
  Label->SetHotTrack(true);
  const QSize normalSize = Label->size();
  // The hot style is wider than the normal one, so a caption that measured itself on turning hot
  // would change its size and fail below.
  Label->SetHotStyle(fsBold | fsUnderline);  // wider than the normal style
  PointAtLabel();
  PointAt(Label, QPoint(5, 5));
  ASSERT_TRUE(Label->Hot());
  EXPECT_EQ(Label->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(Label->size(), normalSize);  // turning hot does not re-measure
  PointAway();
  EXPECT_FALSE(Label->Hot());
  // The attribute tells whether the widget has a cursor of its own. Setting an arrow at the exit
  // would look the same but would hide the parent's cursor.
  EXPECT_FALSE(Label->testAttribute(Qt::WA_SetCursor));  // back to the parent's cursor
  PointAtLabel();
  EXPECT_TRUE(Label->Hot());
}

TEST_F(KvLabelTest, HotTrackOffNeverTurnsHot) {
  PointAtLabel();
  EXPECT_FALSE(Label->Hot());
  EXPECT_FALSE(Label->testAttribute(Qt::WA_SetCursor));
}

TEST_F(KvLabelTest, DisabledCaptionNeverTurnsHot) {
  Label->SetHotTrack(true);
  Label->setEnabled(false);
  PointAtLabel();
  EXPECT_FALSE(Label->Hot());
}

// The caption saves its own cursor when the pointer enters and puts that one back at the exit, so
// the wait cursor set in between is lost.
TEST_F(KvLabelTest, OwnCursorComesBackAtTheExit) {
  Label->SetHotTrack(true);
  Label->SetHotCursor(Qt::IBeamCursor);
  Label->setCursor(Qt::CrossCursor);
  PointAtLabel();
  EXPECT_EQ(Label->cursor().shape(), Qt::IBeamCursor);
  Label->setCursor(Qt::WaitCursor);  // assigned while hot: replaced at the exit
  PointAway();
  EXPECT_EQ(Label->cursor().shape(), Qt::CrossCursor);
}

TEST_F(KvLabelTest, RepeatedEntryKeepsTheSavedCursor) {
  Label->SetHotTrack(true);
  Label->setCursor(Qt::CrossCursor);
  PointAtLabel();
  // A second entry without an exit in between. If it saved the cursor again, it would save the hot
  // one and bring that back at the exit.
  QEnterEvent again(QPointF(3, 3), QPointF(3, 3), Label->mapToGlobal(QPointF(3, 3)));
  QApplication::sendEvent(Label, &again);
  PointAway();
  EXPECT_EQ(Label->cursor().shape(), Qt::CrossCursor);
}

// A disabled caption does not act on the exit, so it keeps both the hot state and the hand. After
// it is enabled, the next entry must not take that hand for the caption's own cursor, or the exit
// would leave it set.
TEST_F(KvLabelTest, LeavingWhileDisabledStaysHotUntilALaterExit) {
  Label->SetHotTrack(true);
  PointAtLabel();
  Label->setEnabled(false);
  PointAway();
  EXPECT_TRUE(Label->Hot());
  EXPECT_EQ(Label->cursor().shape(), Qt::PointingHandCursor);
  Label->setEnabled(true);
  PointAtLabel();
  PointAway();
  EXPECT_FALSE(Label->Hot());
  EXPECT_FALSE(Label->testAttribute(Qt::WA_SetCursor));
}

// HotTrack governs the entry only: a caption that is already hot stays so until the pointer
// leaves, and the exit still resets it.
TEST_F(KvLabelTest, HotTrackTurnedOffWhileHotEndsAtTheExit) {
  Label->SetHotTrack(true);
  PointAtLabel();
  Label->SetHotTrack(false);
  EXPECT_TRUE(Label->Hot());
  PointAway();
  EXPECT_FALSE(Label->Hot());
}

TEST_F(KvLabelTest, EnterAndLeaveRepaint) {
  Label->SetHotTrack(true);
  QApplication::processEvents();
  Label->Paints = 0;
  PointAtLabel();
  QApplication::processEvents();
  EXPECT_GT(Label->Paints, 0);
  Label->Paints = 0;
  PointAway();
  QApplication::processEvents();
  EXPECT_GT(Label->Paints, 0);
}

// ---- pixels

// Text pixels of a picture of the caption: where it has the given colour.
std::vector<QPoint> PixelsOf(const QImage& image, const QColor& color) {
  std::vector<QPoint> pixels;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == color.rgb()) pixels.emplace_back(x, y);
  return pixels;
}

// A picture of `size` on the background: `under` in its colour moved by
// `offset`, then `over` in its colour on top.
QImage Picture(QSize size, const std::vector<QPoint>& text, const QColor& over, QPoint offset,
               const QColor& under) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Background);
  // The lower layer is drawn first, so the text covers it where the two overlap. Pixels moved
  // outside the image are dropped, as the widget cuts off a shadow: with offset (-3, -3), the
  // shadow of (1, 8) would fall on (-2, 5).
  for (const QPoint& p : text)
    if (image.rect().contains(p + offset)) image.setPixelColor(p + offset, under);
  for (const QPoint& p : text)
    if (image.rect().contains(p)) image.setPixelColor(p, over);
  return image;
}

int Differences(const QImage& a, const QImage& b) {
  // Different sizes give -1, so a comparison with 0 fails and no pixel outside the smaller image
  // is read.
  if (a.size() != b.size()) return -1;
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

struct TShadowPixelsCase {
  TShadowLayout Layout;
  QPoint Offset;
};

void PrintTo(const TShadowPixelsCase& c, std::ostream* os) { *os << LayoutName(c.Layout); }

std::string ShadowPixelsCaseName(const ::testing::TestParamInfo<TShadowPixelsCase>& info) {
  return LayoutName(info.param.Layout);
}

class KvLabelShadowPixelsTest : public KvLabelTest,
                                public ::testing::WithParamInterface<TShadowPixelsCase> {};

TEST_P(KvLabelShadowPixelsTest, ShadowUnderTheText) {
  // The text is taken before the shadow is switched on. The expected picture uses the same
  // positions, so the test also shows that a shadow on the left or top does not push the text
  // aside.
  const std::vector<QPoint> text = PixelsOf(Grab(Label), ToQColor(clYellow));
  // Makes sure that a caption was really drawn, since two blank pictures would also be equal.
  ASSERT_GT(text.size(), 50u);
  Label->SetShadowLayout(GetParam().Layout);
  Label->SetShadowSize(3);
  const QImage image = Grab(Label);
  EXPECT_EQ(Differences(image, Picture(image.size(), text, ToQColor(clYellow), GetParam().Offset,
                                       ToQColor(clBlue))),
            0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, KvLabelShadowPixelsTest,
                         ::testing::Values(TShadowPixelsCase{slTopLeft, {-3, -3}},
                                           TShadowPixelsCase{slTopRight, {3, -3}},
                                           TShadowPixelsCase{slBottomLeft, {-3, 3}},
                                           TShadowPixelsCase{slBottomRight, {3, 3}}),
                         ShadowPixelsCaseName);

TEST_F(KvLabelTest, PlainPictureHasOnlyTextAndBackground) {
  const QImage image = Grab(Label);
  // The two counts add up to the whole area only if there is no third colour. The tests that find
  // text by its exact colour rest on this.
  EXPECT_EQ(PixelsOf(image, ToQColor(clYellow)).size() + PixelsOf(image, Background).size(),
            static_cast<std::size_t>(image.width() * image.height()));
}

// A crisp caption draws in full every pixel that its smooth text covers by
// half or more and nothing elsewhere, its shadow likewise beneath it.
TEST_F(KvLabelTest, CrispTextIsTheSmoothTextCutAtHalfCover) {
  for (const char* caption : {"_", "Vornask", "A-X"}) {
    SCOPED_TRACE(caption);
    QFont smooth("Liberation Sans");
    smooth.setPixelSize(19);
    smooth.setBold(true);
    Label->setFont(smooth);
    Label->SetCaption(caption);
    Label->SetFontColor(clWhite);
    Label->SetCrisp(false);
    const QImage cover = Grab(Label);  // white on black: the text's cover
    Label->SetFontColor(clYellow);
    Label->SetShadowSize(1);
    Label->SetCrisp(true);
    const QImage image = Grab(Label);
    const std::vector<QPoint> text = PixelsOf(image, ToQColor(clYellow));
    // The text pixels come from the crisp picture itself, so this step checks that the shadow has
    // the same shape, moved by one pixel, and that nothing is blended. The loop below checks the
    // shape against the smooth text.
    EXPECT_EQ(Differences(image, Picture(image.size(), text, ToQColor(clYellow), {1, 1},
                                         ToQColor(clBlue))),
              0);
    ASSERT_FALSE(text.empty());
    for (int y = 0; y < cover.height(); ++y)
      for (int x = 0; x < cover.width(); ++x) {
        const int lit = qRed(cover.pixel(x, y));
        const bool drawn = image.pixel(x, y) == ToQColor(clYellow).rgb();
        // Cover near the half mark may be rounded either way, so values from 112 to 144 are left
        // out. A pixel at 200 has to be drawn and one at 90 must not be; one at 130 is not judged.
        if (lit < 112 || lit > 144) {
          EXPECT_EQ(drawn, lit > 128) << x << "," << y << " " << lit;
        }
      }
    // The next caption's cover has to be grabbed without a shadow.
    Label->SetShadowSize(0);
  }
}

// The hot style stands in for the font's style and is not added to it: a bold caption with
// fsUnderline turns hot as underlined and not bold, like the reference.
TEST_F(KvLabelTest, HotStyleReplacesTheFontStyle) {
  QFont bold = CaptionFont();
  bold.setBold(true);
  QFont underlined = CaptionFont();
  underlined.setUnderline(true);
  TKvLabel* reference = MakeLabel("Vornask", QPoint(20, 60));
  reference->setFont(underlined);
  reference->SetFontColor(clLime);

  Label->setFont(bold);
  Label->SetHotTrack(true);
  Label->SetHotStyle(fsUnderline);
  // Both captions get the same fixed size, because pictures of different sizes cannot be compared.
  // The reference was measured without bold, so it is the one that gives the size.
  Label->SetAutoSize(false);
  Label->resize(reference->size() + QSize(10, 0));
  reference->SetAutoSize(false);
  reference->resize(Label->size());
  PointAtLabel();
  ASSERT_TRUE(Label->Hot());
  EXPECT_EQ(Differences(Grab(Label), Grab(reference)), 0);
}

// The score, set on every tick, is not laid out as text: its pixels, in
// the normal and the hot colour over the shadow's, and its box are still
// those of the text drawn the ordinary way, at every pixel ratio.
TEST_F(KvLabelTest, ScoreDrawsAsDrawTextDraws) {
  const QFont font = ScoreFont();
  TKvLabel* score = MakeScore();
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextIncludeTrailingSpaces |
                    Qt::TextExpandTabs | Qt::TextShowMnemonic;
  for (const bool hot : {false, true}) {
    // The pointer is never moved away again, so the hot pass has to come second.
    if (hot) PointAt(score, QPoint(2, 2));
    ASSERT_EQ(score->Hot(), hot);
    for (const char* caption : {"0", "7", "1234", "-5", "111", "2147483647", "-2147483648"}) {
      const QString text = QString::fromLatin1(caption);
      score->SetCaption(text);
      EXPECT_EQ(score->size(), TextSize(text, font) + QSize(1, 1)) << caption;
      for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QImage byLabel(score->size() * ratio, QImage::Format_RGB32);
        byLabel.setDevicePixelRatio(ratio);
        // Copied before either is filled, so both pictures share size, format and pixel ratio.
        QImage byDrawText = byLabel;
        // Green is none of the score's colours, so a pixel that the opaque caption failed to paint
        // shows up as a difference.
        byLabel.fill(Qt::green);
        score->render(&byLabel);
        byDrawText.fill(Qt::black);
        QPainter painter(&byDrawText);
        painter.setFont(font);
        painter.setPen(ToQColor(clWhite));
        // The shadow goes first, one pixel right and down as in MakeScore, so that the text lies
        // over it.
        painter.drawText(score->rect().translated(1, 1), flags, text);
        painter.setPen(ToQColor(hot ? clRed : clYellow));
        painter.drawText(score->rect(), flags, text);
        painter.end();
        EXPECT_EQ(Differences(byLabel, byDrawText), 0) << caption << " hot " << hot << " ratio " << ratio;
      }
    }
  }
}

// A new score repaints the digits from the first that changed on, with
// their shadow on either side; what the label then shows is the new score
// painted whole, in the normal and the hot colour, at every pixel ratio.
TEST_F(KvLabelTest, NewScoreRepaintsFromItsFirstChangedDigit) {
  struct TCase {
    const char* Before;
    const char* After;
    bool Partly;  // false: the first digit or the width changed, so all of it
  };
  // From "4711" to "4701" the third digit is the first to differ, so the repaint may start near
  // it. From "1999" to "2000" the first digit differs, and "99" to "100" changes the width, so
  // both repaint everything.
  const TCase cases[] = {
      {"1234", "1235", true}, {"1239", "1240", true},  {"1999", "2000", false},
      {"4711", "4701", true}, {"-5", "-4", true},      {"1111", "7111", false},
      {"99", "100", false},   {"100", "99", false},    {"2147483646", "2147483647", true},
  };
  TCountingLabel* score = MakeScore();
  struct TLook {
    bool Hot;
    TShadowLayout Shadow;
    std::int32_t ShadowSize;
  };
  // The hot look comes last because the pointer then stays on the score.
  for (const auto& [hot, shadow, shadowSize] :
       {TLook{false, slBottomRight, 1}, TLook{false, slTopLeft, 3}, TLook{true, slBottomRight, 1}}) {
    score->SetShadowLayout(shadow);
    score->SetShadowSize(shadowSize);
    if (hot) PointAt(score, QPoint(2, 2));
    ASSERT_EQ(score->Hot(), hot);
    for (const TCase& c : cases) {
      const QString before = QString::fromLatin1(c.Before), after = QString::fromLatin1(c.After);
      score->SetCaption(before);
      // The old score is painted before the new one is set. Otherwise Qt would join both updates
      // into one region, and the partial repaint could not be seen.
      QCoreApplication::sendPostedEvents();
      score->SetCaption(after);
      QCoreApplication::sendPostedEvents();
      // Copied now, because the render calls below paint the label again and overwrite Painted.
      const QRegion painted = score->Painted;
      // A partial repaint still runs to the right edge, as the digits behind the first changed one
      // may differ too.
      EXPECT_EQ(painted.boundingRect().right(), score->rect().right()) << c.After;
      EXPECT_EQ(painted.boundingRect().width() < score->width(), c.Partly)
          << c.Before << " to " << c.After;
      for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QImage repainted(score->size() * ratio, QImage::Format_RGB32);
        repainted.setDevicePixelRatio(ratio);
        repainted.fill(Qt::green);
        QImage whole = repainted;
        // Builds the partly repainted picture: the old score painted whole, then the new one over
        // the recorded region only. It equals the new score painted whole only if the region holds
        // every pixel that changed, shadow included.
        score->SetCaption(before);
        score->render(&repainted);
        score->SetCaption(after);
        // Rendered where the region lies in the label, not at the image's corner.
        score->render(&repainted, painted.boundingRect().topLeft(), painted);
        score->render(&whole);
        EXPECT_EQ(Differences(repainted, whole), 0)
            << c.Before << " to " << c.After << " hot " << hot << " shadow "
            << LayoutName(shadow) << " ratio " << ratio;
      }
    }
  }
}

TEST_F(KvLabelTest, DisabledIsEngravedWithoutShadowOrHotLook) {
  const std::vector<QPoint> text = PixelsOf(Grab(Label), ToQColor(clYellow));
  const QColor light = ToQColor(clBtnHighlight);
  const QColor dark = ToQColor(clBtnShadow);
  // The three colours have to differ, or the engraved picture could match without the light and
  // dark layers being drawn as expected.
  ASSERT_NE(light, dark);
  ASSERT_NE(light, Background);
  ASSERT_NE(dark, Background);

  Label->SetShadowSize(2);
  Label->SetHotTrack(true);
  Label->SetHotStyle(fsUnderline | fsStrikeOut);
  // The caption is hot, underlined, struck out and shadowed when it is disabled. None of this may
  // show in the picture, although Hot() stays true and the size keeps its room for the shadow.
  PointAtLabel();
  ASSERT_TRUE(Label->Hot());
  const QSize size = Label->size();
  Label->setEnabled(false);
  EXPECT_TRUE(Label->Hot());
  EXPECT_EQ(Label->size(), size);
  const QImage image = Grab(Label);
  // The engraved look is the dark text on top of a light copy moved one pixel right and down.
  EXPECT_EQ(Differences(image, Picture(image.size(), text, dark, {1, 1}, light)), 0);
}

TEST_F(KvLabelTest, DisabledMeasuresTheTextsOwnBox) {
  Label->SetShadowSize(2);
  Label->setEnabled(false);
  QRect r(0, 0, 100, 100);
  // With DT_CALCRECT the call only measures, so it needs no painter and writes its result into r.
  // For a disabled caption the result leaves out the shadow of 2, although the widget's size
  // includes it.
  Label->DoDrawText(nullptr, r, DT_CALCRECT);
  EXPECT_EQ(r, QRect(QPoint(0, 0), TextSize("Vornask", CaptionFont())));
}

TEST_F(KvLabelTest, OpaqueCaptionFillsWithItsColour) {
  Label->SetTransparent(false);
  Label->SetColor(clNavy);
  const QImage image = Grab(Label);
  EXPECT_EQ(PixelsOf(image, ToQColor(clYellow)).size() + PixelsOf(image, ToQColor(clNavy)).size(),
            static_cast<std::size_t>(image.width() * image.height()));
  // An opaque caption covers its whole rectangle, so none of the window's black may be left.
  EXPECT_TRUE(PixelsOf(image, Background).empty());
}

// A widget that counts its paints.
class TCountingWidget : public QWidget {
 public:
  using QWidget::QWidget;
  int Paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++Paints; }
};

TEST_F(KvLabelTest, OnlyATransparentCaptionRepaintsWhatLiesBehindIt) {
  auto* behind = new TCountingWidget(Host.get());
  behind->setGeometry(Host->rect());
  behind->show();
  auto* label = new TKvLabel(behind);
  label->SetCaption("0");
  label->show();
  // Goes back to opaque at the end, to check that switching transparency off again also spares the
  // widget behind.
  for (const bool transparent : {false, true, false}) {
    label->SetTransparent(transparent);
    // Changing the transparency may itself repaint the widget behind, so that is finished before
    // the counter is cleared.
    QApplication::processEvents();
    behind->Paints = 0;
    label->SetCaption(label->Caption() + "1");
    QApplication::processEvents();
    EXPECT_EQ(behind->Paints > 0, transparent) << "transparent " << transparent;
  }
}

TEST_F(KvLabelTest, LayoutMovesTheTextDown) {
  const std::vector<QPoint> text = PixelsOf(Grab(Label), ToQColor(clYellow));
  const int freeHeight = 60 - Label->height();
  Label->SetAutoSize(false);
  Label->resize(Label->width(), 60);
  // The text moves by none, half or all of the free height. Half is an integer division: a caption
  // 23 high would leave 37 free and move down by 18 when centred.
  const std::pair<TTextLayout, int> cases[] = {{TTextLayout::tlTop, 0},
                                               {TTextLayout::tlCenter, freeHeight / 2},
                                               {TTextLayout::tlBottom, freeHeight}};
  for (const auto& [layout, down] : cases) {
    SCOPED_TRACE(down);
    Label->SetLayout(layout);
    std::vector<QPoint> moved;
    for (const QPoint& p : text) moved.push_back(p + QPoint(0, down));
    const QImage image = Grab(Label);
    // The lower layer is painted in the background's colour with no offset, so the expected
    // picture holds the moved text alone.
    EXPECT_EQ(Differences(image, Picture(image.size(), moved, ToQColor(clYellow), {}, Background)),
              0);
  }
}

struct TAccelPixelsCase {
  const char* Caption;
  bool ShowAccelChar;
  const char* Shown;
  bool Underlined;  // the shown text with an underline
};

TEST_F(KvLabelTest, AmpersandMarksTheNextLetter) {
  const TAccelPixelsCase cases[] = {
      {"&&", true, "&", false},
      {"&V", true, "V", true},
      {"&", true, "", false},
      {"A&&B", true, "A&B", false},
  };
  for (const TAccelPixelsCase& c : cases) {
    SCOPED_TRACE(c.Caption);
    Label->SetShowAccelChar(c.ShowAccelChar);
    Label->SetCaption(c.Caption);
    // The reference shows its text literally and gets the underline from its font. For "&V" it is
    // therefore an underlined "V", which the marked letter has to match pixel for pixel.
    QFont font = CaptionFont();
    font.setUnderline(c.Underlined);
    TKvLabel* reference = MakeLabel(c.Shown, QPoint(20, 60));
    reference->setFont(font);
    reference->SetShowAccelChar(false);
    reference->SetAutoSize(false);
    reference->resize(Label->size());
    EXPECT_EQ(Differences(Grab(Label), Grab(reference)), 0);
    // The next case puts its reference in the same place, so this one has to go first or both
    // would appear in the grab.
    delete reference;
  }
}

// ---- click and link

class TUrlRecorder : public QObject {
  Q_OBJECT

 public:
  explicit TUrlRecorder(std::vector<std::string>* log) : FLog(log) {}

 public slots:
  // QDesktopServices calls this slot by its name, so it has to stay a public slot called Open. The
  // log holds the URL's readable form, in which the space in the mail subject stays a space.
  void Open(const QUrl& url) { FLog->push_back("open " + url.toString().toStdString()); }

 private:
  std::vector<std::string>* FLog;
};

class KvLabelClickTest : public KvLabelTest {
 protected:
  void SetUp() override {
    KvLabelTest::SetUp();
    for (const char* scheme : {"https", "mailto"})
      QDesktopServices::setUrlHandler(scheme, &Recorder, "Open");
    QObject::connect(Label, &TKvLabel::Click, [this] { Log.push_back("click"); });
  }
  // QDesktopServices would otherwise keep pointing to the Recorder, which is destroyed together
  // with the fixture.
  void TearDown() override {
    for (const char* scheme : {"https", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
  }

  std::vector<std::string> Log;
  // Declared after Log, because it keeps a pointer to it and has to be destroyed first.
  TUrlRecorder Recorder{&Log};
};

struct TClickCase {
  const char* Name;
  std::function<void(QWidget*)> Gesture;
  const char* URL;
  std::vector<std::string> Log;
};

// Only a left button pressed and released on the caption counts as a click, and the link opens
// after the Click signal. A double click gives one click and one link, not two.
TEST_F(KvLabelClickTest, ClickThenLink) {
  const QPoint inside(3, 3);
  const QPoint outside(-5, 3);
  const auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
  const TClickCase cases[] = {
      {"left click", click, "https://kelvadyne.example/",
       {"click", "open https://kelvadyne.example/"}},
      {"mail", click, "mailto:info@kelvadyne.example?subject=Vornask info",
       {"click", "open mailto:info@kelvadyne.example?subject=Vornask info"}},
      {"no URL", click, "", {"click"}},
      {"right click", [](QWidget* w) { QTest::mouseClick(w, Qt::RightButton); },
       "https://kelvadyne.example/", {}},
      {"released outside",
       [&](QWidget* w) {
         QTest::mousePress(w, Qt::LeftButton, {}, inside);
         QTest::mouseRelease(w, Qt::LeftButton, {}, outside);
       },
       "https://kelvadyne.example/", {}},
      {"double click",
       [&](QWidget* w) {
         QTest::mouseClick(w, Qt::LeftButton, {}, inside);
         QTest::mouseDClick(w, Qt::LeftButton, {}, inside);
         QTest::mouseRelease(w, Qt::LeftButton, {}, inside);
       },
       "https://kelvadyne.example/", {"click", "open https://kelvadyne.example/"}},
  };
  for (const TClickCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one caption and one log, so entries of the case before have to go.
    Log.clear();
    Label->SetURL(c.URL);
    c.Gesture(Label);
    EXPECT_EQ(Log, c.Log);
  }
}

// A Click handler may delete the window and with it the caption that is still handling the mouse
// event. The link has to open all the same, so the caption cannot touch its own members once it is
// gone.
TEST_F(KvLabelClickTest, LinkOpensAfterTheClickDeletedTheWindow) {
  auto* window = new QWidget;
  auto* label = new TKvLabel(window);
  label->SetCaption("Web");
  label->SetURL("https://kelvadyne.example/");
  // This caption is not the fixture's Label, so it needs its own logging of the click. The handler
  // is also what frees the window.
  QObject::connect(label, &TKvLabel::Click, [&, window] {
    Log.push_back("click");
    delete window;
  });
  window->show();
  const QPointer<TKvLabel> watch(label);
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_TRUE(watch.isNull());
  EXPECT_EQ(Log, (std::vector<std::string>{"click", "open https://kelvadyne.example/"}));
}

// The fixture's handler was connected first and logs the click, then the second one replaces the
// URL. The new address is opened, so the link is read only after the handlers have run.
TEST_F(KvLabelClickTest, LinkIsTheOneSetWhenTheClickEnds) {
  Label->SetURL("https://kelvadyne.example/");
  QObject::connect(Label, &TKvLabel::Click,
                   [this] { Label->SetURL("mailto:info@kelvadyne.example"); });
  QTest::mouseClick(Label, Qt::LeftButton);
  EXPECT_EQ(Log, (std::vector<std::string>{"click", "open mailto:info@kelvadyne.example"}));
}

// With a button held the pointer belongs to the caption it was pressed on,
// yet the caption still leaves the hot state where the pointer crosses its
// edge, and enters it again where the pointer comes back.
TEST_F(KvLabelClickTest, HeldButtonStillCrossesTheEdge) {
  struct TCase {
    Qt::MouseButton Button;
    bool ReleasedInside;
    std::vector<std::string> Log;
  } cases[] = {
      {Qt::LeftButton, false, {}},
      {Qt::LeftButton, true, {"click"}},
      {Qt::RightButton, false, {}},
  };
  Label->SetHotTrack(true);
  Label->setCursor(Qt::CrossCursor);
  const QPoint inside(3, 3);
  // Measured from the caption's bottom right corner, so the point lies outside whatever size the
  // text has.
  const QPoint outside = Label->rect().bottomRight() + QPoint(15, 15);
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Button) + (c.ReleasedInside ? " released inside" : " outside"));
    Log.clear();
    PointAtLabel();
    ASSERT_TRUE(Label->Hot());
    // From the press on, Qt sends the moves to this caption even outside it, so no ordinary leave
    // event marks the edge and the caption has to watch the position itself.
    QTest::mousePress(Label, c.Button, {}, inside);
    QTest::mouseMove(Label, outside);
    EXPECT_FALSE(Label->Hot());
    // The caption's own cursor is back although the button is still down, and the next move inside
    // brings the hand again.
    EXPECT_EQ(Label->cursor().shape(), Qt::CrossCursor);
    QTest::mouseMove(Label, inside + QPoint(1, 0));
    EXPECT_TRUE(Label->Hot());
    EXPECT_EQ(Label->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(Label, outside);
    EXPECT_FALSE(Label->Hot());
    if (c.ReleasedInside) QTest::mouseMove(Label, inside);
    QTest::mouseRelease(Label, c.Button, {}, c.ReleasedInside ? inside : outside);
    // Releasing the button does not change the hot state; it depends on where the pointer is. A
    // left press still clicks if the pointer left and came back before the release, and no link
    // follows because no URL is set.
    EXPECT_EQ(Label->Hot(), c.ReleasedInside);
    EXPECT_EQ(Log, c.Log);
    // Takes the pointer off the caption so that the next case begins with a fresh entry.
    PointAway();
    EXPECT_FALSE(Label->Hot());
    EXPECT_EQ(Label->cursor().shape(), Qt::CrossCursor);
  }
}

}  // namespace

#include "KvLabelTest.moc"
