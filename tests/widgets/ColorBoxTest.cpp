/*
 * Tests a colour combo box: the order and names of its entries, the swatches it paints, and the
 * way its Custom entry asks a colour dialog. Colours are set through SetSelected and read back
 * through Selected, while a player's choice is imitated by UserPicks, which changes the index and
 * then emits the signal. The dialog is modal and holds up the call that opened it, so a
 * ColorChooserAnswer has to be running on its timer before the pick. It then finds the dialog from
 * inside the dialog's own event loop and accepts or rejects it.
 */
#include "widgets/ColorBox.h"

#include "paint/Colors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

// Every kind of colour comes back out of the box as it went in.
struct RoundTripCase {
  const char* kind;
  TColor color;
  // True if the colour has an entry of its own. Otherwise setting it has to land on the Custom
  // entry, which then holds the value.
  bool listed;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.kind; }

class ColorBoxRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ColorBoxRoundTrip, SelectedGivesBackWhatWasSet) {
  TColorBox box;
  // Moves the box off its initial black first, so that the case for black cannot pass without
  // SetSelected doing anything.
  box.SetSelected(clRed);
  box.SetSelected(GetParam().color);
  EXPECT_EQ(box.Selected(), GetParam().color);
  if (GetParam().listed) {
    EXPECT_NE(box.currentIndex(), TColorBox::CustomIndex);
    EXPECT_EQ(box.ColorAt(box.currentIndex()), GetParam().color);
  } else {
    EXPECT_EQ(box.currentIndex(), TColorBox::CustomIndex);
    EXPECT_EQ(box.currentText(), "Custom...");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ColorBoxRoundTrip,
    ::testing::Values(RoundTripCase{"standard black", clBlack, true},
                      RoundTripCase{"standard white", clWhite, true},
                      RoundTripCase{"standard navy", clNavy, true},
                      RoundTripCase{"extended money green", clMoneyGreen, true},
                      RoundTripCase{"extended medium gray", clMedGray, true},
                      RoundTripCase{"system scroll bar", SystemColor(0), true},
                      RoundTripCase{"system button face", clBtnFace, true},
                      RoundTripCase{"system button shadow", clBtnShadow, true},
                      RoundTripCase{"system menu bar", SystemColor(30), true},
                      RoundTripCase{"custom rgb", 0x123456, false},
                      RoundTripCase{"custom near white", 0xFFFFFE, false},
                      RoundTripCase{"system index without a colour", SystemColor(25), false},
                      RoundTripCase{"system index past the list", SystemColor(31), false},
                      RoundTripCase{"all bits set", -1, false},
                      RoundTripCase{"lowest integer", INT32_MIN, false},
                      RoundTripCase{"highest integer", INT32_MAX, false},
                      RoundTripCase{"high byte set on rgb", 0x01FFFFFF, false}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) {
      // GoogleTest allows no spaces in a test name, so "custom rgb" becomes "custom_rgb".
      std::string name = info.param.kind;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(ColorBoxList, CustomThenStandardExtendedAndSystemColours) {
  TColorBox box;
  // The 51 entries are Custom at 0, the standard colours at 1 to 16, the extended ones at 17 to 20
  // and the system ones at 21 to 50. System index 25 has no entry, so index 24 stands at 21 + 24 =
  // 45, while index 26 stands at 20 + 26 = 46.
  ASSERT_EQ(box.count(), 1 + 16 + 4 + 30);
  const struct {
    int index;
    const char* name;
    TColor color;
  } entries[] = {
      {0, "Custom...", clBlack},          {1, "Black", clBlack},
      {2, "Maroon", clMaroon},            {10, "Red", clRed},
      {16, "White", clWhite},             {17, "Money Green", clMoneyGreen},
      {18, "Sky Blue", clSkyBlue},        {19, "Cream", clCream},
      {20, "Medium Gray", clMedGray},     {21, "Scroll Bar", SystemColor(0)},
      {26, "Window", clWindow},           {36, "Button Face", clBtnFace},
      {37, "Button Shadow", clBtnShadow}, {41, "Button Highlight", clBtnHighlight},
      {45, "Info Background", SystemColor(24)}, {46, "Hot Light", SystemColor(26)},
      {50, "Menu Bar", SystemColor(30)},
  };
  for (const auto& entry : entries) {
    EXPECT_EQ(box.itemText(entry.index), entry.name) << entry.index;
    EXPECT_EQ(box.ColorAt(entry.index), entry.color) << entry.index;
  }
  for (int i = 0; i < box.count(); ++i) {
    EXPECT_FALSE(box.itemText(i).startsWith("cl")) << i;
    EXPECT_EQ(box.view()->sizeHintForRow(i), TColorBox::ItemHeight) << i;
  }
}

TEST(ColorBoxList, StartsOnBlack) {
  TColorBox box;
  // The Custom entry of a new box holds black too, so the text is what tells that the box starts
  // on the entry named Black.
  EXPECT_EQ(box.currentText(), "Black");
  EXPECT_EQ(box.Selected(), clBlack);
}

struct SwatchCase {
  TColor color;
};

void PrintTo(const SwatchCase& c, std::ostream* os) { *os << std::hex << c.color; }

class ColorBoxSwatch : public ::testing::TestWithParam<SwatchCase> {};

TEST_P(ColorBoxSwatch, FilledWithTheColourAsDrawnInADarkFrame) {
  const QImage swatch = TColorBox::Swatch(GetParam().color, TColorBox::SwatchSize, 1.0).toImage();
  // The point (10, 5) lies in the filled inside and (0, 0) on the frame. ToQColor turns system
  // colours such as clBtnFace into the colour that is really drawn.
  EXPECT_EQ(swatch.pixelColor(10, 5).rgb(), ToQColor(GetParam().color).rgb());
  EXPECT_EQ(swatch.pixelColor(0, 0).rgb(), QColor(Qt::black).rgb());
}

INSTANTIATE_TEST_SUITE_P(Colours, ColorBoxSwatch,
                         ::testing::Values(SwatchCase{0x123456}, SwatchCase{clRed},
                                           SwatchCase{clBtnFace}, SwatchCase{clBtnHighlight},
                                           SwatchCase{clWindow}));

TEST(ColorBoxSwatch, RgbBytesAreRedGreenBlueFromTheLowest) {
  const QImage swatch = TColorBox::Swatch(0x123456, TColorBox::SwatchSize, 1.0).toImage();
  EXPECT_EQ(swatch.pixelColor(10, 5), QColor(0x56, 0x34, 0x12));
}

TEST(ColorBoxPaint, TheClosedBoxShowsTheSelectedSwatch) {
  TColorBox box;
  box.resize(145, 22);
  box.SetSelected(0x3D7A19);
  const QImage shot = box.grab().toImage();
  // The lowest byte is red, so 0x3D7A19 is painted as red 0x19, green 0x7A and blue 0x3D.
  const QRgb wanted = qRgb(0x19, 0x7A, 0x3D);
  int found = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) found += shot.pixel(x, y) == wanted;
  EXPECT_GT(found, 20);
}

// Answers the colour chooser once it is up: picks a colour, or cancels.
class ColorChooserAnswer {
 public:
  explicit ColorChooserAnswer(std::optional<QColor> pick) : FPick(pick) {
    // The timer is a member, so the connection and its captured this end together with the object.
    QObject::connect(&FPoll, &QTimer::timeout, [this] { Answer(); });
    FPoll.start(5);
  }
  bool Answered() const { return FAnswered; }
  QColor Initial() const { return FInitial; }

 private:
  void Answer() {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    // Until the dialog is the active modal widget the poll simply goes on. Once it is found, the
    // poll stops before the answer, so one object answers one dialog.
    if (!dialog) return;
    FPoll.stop();
    FAnswered = true;
    // Read before a colour is picked, since setCurrentColor would overwrite the colour the dialog
    // opened with.
    FInitial = dialog->currentColor();
    if (FPick) {
      dialog->setCurrentColor(*FPick);
      dialog->accept();
    } else {
      dialog->reject();
    }
  }

  std::optional<QColor> FPick;
  QTimer FPoll;
  bool FAnswered = false;
  QColor FInitial;
};

// What the list does when the player picks an entry.
void UserPicks(TColorBox& box, int index) {
  box.setCurrentIndex(index);
  emit box.activated(index);
}

struct CustomCase {
  const char* name;
  TColor before;
  std::optional<QColor> pick;
  TColor after;
  bool customSelected;
};

void PrintTo(const CustomCase& c, std::ostream* os) { *os << c.name; }

class ColorBoxCustom : public ::testing::TestWithParam<CustomCase> {};

TEST_P(ColorBoxCustom, TheChooserSetsTheCustomEntryOrCancelKeepsThePreviousColour) {
  TColorBox box;
  box.SetSelected(GetParam().before);
  // The dialog has to open on the colour of the Custom entry and not on the selected one, so that
  // colour is noted before the pick.
  const TColor customBefore = box.ColorAt(TColorBox::CustomIndex);
  ColorChooserAnswer answer(GetParam().pick);
  UserPicks(box, TColorBox::CustomIndex);
  // The dialog has been closed by the time UserPicks returns, so the answer can be checked without
  // waiting.
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(answer.Initial(), ToQColor(customBefore));
  EXPECT_EQ(box.Selected(), GetParam().after);
  EXPECT_EQ(box.currentIndex() == TColorBox::CustomIndex, GetParam().customSelected);
}

// A picked colour stays on the Custom entry even if the list has it, as blue does. A cancel brings
// back the entry that was selected before. Picked colours are stored with red lowest: QColor(0x12,
// 0x34, 0x56) becomes 0x563412.
INSTANTIATE_TEST_SUITE_P(
    Choices, ColorBoxCustom,
    ::testing::Values(
        CustomCase{"PickUnlisted", clRed, QColor(0x12, 0x34, 0x56), 0x563412, true},
        CustomCase{"PickListedStaysCustom", clRed, QColor(0, 0, 255), clBlue, true},
        CustomCase{"CancelFromListed", clRed, std::nullopt, clRed, false},
        CustomCase{"CancelFromSystem", clBtnFace, std::nullopt, clBtnFace, false},
        CustomCase{"CancelFromCustom", 0x010203, std::nullopt, 0x010203, true},
        CustomCase{"PickOverCustom", 0x010203, QColor(1, 1, 1), 0x010101, true}),
    [](const ::testing::TestParamInfo<CustomCase>& info) { return std::string(info.param.name); });

TEST(ColorBoxCustom, ChosenColourIsKeptWhenAnotherEntryIsPickedInBetween) {
  TColorBox box;
  {
    ColorChooserAnswer answer(QColor(0x10, 0x20, 0x30));
    UserPicks(box, TColorBox::CustomIndex);
  }
  // Choosing lime leaves the stored custom colour alone. The next dialog therefore opens on 0x10,
  // 0x20, 0x30, and cancelling it goes back to lime, not to the custom colour.
  UserPicks(box, box.IndexOf(clLime));
  EXPECT_EQ(box.Selected(), clLime);
  EXPECT_EQ(box.ColorAt(TColorBox::CustomIndex), 0x302010);
  ColorChooserAnswer cancel(std::nullopt);
  UserPicks(box, TColorBox::CustomIndex);
  EXPECT_EQ(cancel.Initial(), QColor(0x10, 0x20, 0x30));
  EXPECT_EQ(box.Selected(), clLime);
}

TEST(ColorBoxCustom, ListedColoursOpenNoChooser) {
  TColorBox box;
  ColorChooserAnswer answer(QColor(1, 2, 3));
  UserPicks(box, box.IndexOf(clTeal));
  QCoreApplication::processEvents();
  EXPECT_FALSE(answer.Answered());
  EXPECT_EQ(box.Selected(), clTeal);
}

}  // namespace
