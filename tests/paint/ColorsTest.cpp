/*
 * Checks the conversions between TColor and QColor in both directions, and the lookup of system
 * colours in the application palette. Plain colours are compared with fixed channel values and
 * need no palette. The system colour tests share a fixture that installs a palette of distinct
 * colours before each test and puts the old one back afterwards, since the palette belongs to the
 * whole application.
 */
#include "paint/Colors.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <set>

namespace {

struct TPlainCase {
  TColor Color;
  int Red, Green, Blue;
};

TEST(ColorsTest, PlainColoursAreReadByTheirBytes) {
  // Red sits in the lowest byte: 0x00123456 reads as red 0x56, green 0x34, blue 0x12.
  const TPlainCase cases[] = {
      {clBlack, 0, 0, 0},        {clWhite, 255, 255, 255},   {clRed, 255, 0, 0},
      {clLime, 0, 255, 0},       {clBlue, 0, 0, 255},        {clNavy, 0, 0, 128},
      {clSkyBlue, 0xA6, 0xCA, 0xF0}, {0x00123456, 0x56, 0x34, 0x12},
      {0x7F123456, 0x56, 0x34, 0x12},  // the top byte of a plain colour means nothing
  };
  for (const TPlainCase& c : cases) {
    SCOPED_TRACE(c.Color);
    const QColor color = ToQColor(c.Color);
    EXPECT_EQ(color, QColor(c.Red, c.Green, c.Blue));
    // The way back yields 24 bits only, so 0x7F123456 returns as 0x123456 and the mask is needed.
    EXPECT_EQ(FromQColor(color), c.Color & 0xFFFFFF);
  }
}

TEST(ColorsTest, FromQColorGivesPlainRgb) {
  EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), 0x563412);
  EXPECT_EQ(FromQColor(QColor(255, 255, 255, 0)), clWhite);  // alpha is dropped
  // A colour held as HSV must be converted to RGB before its channels are packed.
  EXPECT_EQ(FromQColor(QColor::fromHsv(240, 255, 255)), clBlue);
  EXPECT_FALSE(IsSystemColor(FromQColor(QColor(255, 255, 255))));
}

// An application palette whose every group and role has a colour of its own,
// so each system colour shows which role it was taken from.
class SystemColorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FOriginal = QApplication::palette();
    QPalette palette;
    // Groups 0 to 2 are Active, Disabled and Inactive.
    for (int group = 0; group < 3; ++group)
      for (int role = 0; role < QPalette::NColorRoles; ++role)
        palette.setColor(static_cast<QPalette::ColorGroup>(group),
                         static_cast<QPalette::ColorRole>(role), Unique(group, role));
    QApplication::setPalette(palette);
  }
  void TearDown() override { QApplication::setPalette(FOriginal); }

  // Red tells the group and green the role: Disabled (1) with Text (6) gives (70, 71, 99). Blue
  // stays 99, so no entry can equal the black that unknown indices give. Green passes 255 from
  // role 23 on.
  static QColor Unique(int group, int role) { return QColor(10 + group * 60, 5 + role * 11, 99); }

 private:
  QPalette FOriginal;
};

struct TSystemCase {
  const char* Name;
  TColor Color;
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
};

TEST_F(SystemColorsTest, SystemColoursComeFromTheirPaletteRoles) {
  // Only clGrayText reads the Disabled group; its role is that of clWindowText, so the red channel
  // alone tells them apart.
  const TSystemCase cases[] = {
      {"clBtnFace", clBtnFace, QPalette::Active, QPalette::Button},
      {"clWindow", clWindow, QPalette::Active, QPalette::Base},
      {"clWindowText", clWindowText, QPalette::Active, QPalette::Text},
      {"clBtnShadow", clBtnShadow, QPalette::Active, QPalette::Dark},
      {"clBtnHighlight", clBtnHighlight, QPalette::Active, QPalette::Light},
      {"clHighlight", SystemColor(13), QPalette::Active, QPalette::Highlight},
      {"clHighlightText", SystemColor(14), QPalette::Active, QPalette::HighlightedText},
      {"clGrayText", SystemColor(17), QPalette::Disabled, QPalette::Text},
      {"clBtnText", SystemColor(18), QPalette::Active, QPalette::ButtonText},
      {"cl3DDkShadow", SystemColor(21), QPalette::Active, QPalette::Shadow},
      {"clInfoText", SystemColor(23), QPalette::Active, QPalette::ToolTipText},
      {"clInfoBk", SystemColor(24), QPalette::Active, QPalette::ToolTipBase},
      {"clHotLight", SystemColor(26), QPalette::Active, QPalette::Link},
  };
  for (const TSystemCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ToQColor(c.Color), Unique(c.Group, c.Role));
  }
}

TEST_F(SystemColorsTest, EveryKnownIndexIsAPaletteColourAndOthersAreBlack) {
  std::set<QRgb> paletteColours;
  for (int group = 0; group < 3; ++group)
    for (int role = 0; role < QPalette::NColorRoles; ++role)
      paletteColours.insert(Unique(group, role).rgb());
  // 30 is the last known index; 31 and 255, the largest a byte holds, check the black fallback.
  for (int index = 0; index <= 30; ++index) {
    SCOPED_TRACE(index);
    const QColor color = ToQColor(SystemColor(static_cast<std::uint8_t>(index)));
    EXPECT_TRUE(paletteColours.count(color.rgb()));
  }
  EXPECT_EQ(ToQColor(SystemColor(31)), QColor(Qt::black));
  EXPECT_EQ(ToQColor(SystemColor(255)), QColor(Qt::black));
}

TEST_F(SystemColorsTest, SystemColoursFollowAPaletteChange) {
  QPalette palette = QApplication::palette();
  // Fails if ToQColor keeps colours from an earlier palette instead of reading the current one.
  palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
  QApplication::setPalette(palette);
  EXPECT_EQ(ToQColor(clBtnFace), QColor(1, 2, 3));
}

}  // namespace
