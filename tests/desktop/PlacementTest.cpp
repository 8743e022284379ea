// Where a window goes: centred in whole pixels, kept on the screen, and
// aligned to the side of its moving or closing control when it is larger
// than the screen.

#include "desktop/Placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks the global CentredPlace function against a table. A row holds a window size, the
// rectangle to centre over, the area to stay within, the side to keep and the expected top-left
// corner. The parameterised test runs once per row, and a failure prints the row's name for its
// parameter.
struct TPlaceCase {
  const char* Name;
  QSize Size;
  QRect Over;
  QRect Available;
  Qt::Alignment Keep;
  QPoint Want;
  friend std::ostream& operator<<(std::ostream& os, const TPlaceCase& c) { return os << c.Name; }
};

class CentredPlace : public ::testing::TestWithParam<TPlaceCase> {};

TEST_P(CentredPlace, GoesWhereItShould) {
  const TPlaceCase& c = GetParam();
  // The leading :: is needed, since inside the test the plain name means the fixture class.
  const QRect place = ::CentredPlace(c.Size, c.Over, c.Available, c.Keep);
  EXPECT_EQ(place.size(), c.Size);
  EXPECT_EQ(place.x(), c.Want.x());
  EXPECT_EQ(place.y(), c.Want.y());
}

const QRect Screen(0, 0, 1280, 1024);
const QRect Small(0, 0, 640, 480);
// The place the first row expects for this size on Screen, so the settings row starts from a
// centred main window.
const QRect MainWindow(244, 225, 792, 573);

// Half the spare room is added to the origin of Over: 1024 - 573 leaves 451, so y truncates to
// 225. A 700 wide window on 640 keeps its right edge with KeepTopRight, giving x = 640 - 700 =
// -60.
INSTANTIATE_TEST_SUITE_P(
    Cases, CentredPlace,
    ::testing::Values(
        TPlaceCase{"MainWindowOnTheScreen", {792, 573}, Screen, Screen, KeepTopLeft, {244, 225}},
        TPlaceCase{"OddRoomTruncates", {791, 572}, Screen, Screen, KeepTopLeft, {244, 226}},
        TPlaceCase{"SettingsOverTheMainWindow", {426, 308}, MainWindow, Screen, KeepTopRight, {427, 357}},
        TPlaceCase{"BelowAPanel", {792, 573}, QRect(0, 30, 1280, 994), QRect(0, 30, 1280, 994), KeepTopLeft,
                   {244, 240}},
        TPlaceCase{"OverAMainWindowPartlyOffTheScreen", {426, 308}, QRect(-400, -250, 792, 573), Screen,
                   KeepTopRight, {0, 0}},
        TPlaceCase{"OverAMainWindowPastTheRightEdge", {426, 308}, QRect(1000, 900, 792, 573), Screen,
                   KeepTopRight, {1280 - 426, 1024 - 308}},
        TPlaceCase{"MainWindowTooLargeKeepsItsStatusBar", {792, 573}, Small, Small, KeepTopLeft, {0, 0}},
        TPlaceCase{"TooWideOnlyAlignsThatAxis", {792, 300}, Small, Small, KeepTopLeft, {0, 90}},
        TPlaceCase{"TooLargeOnAScreenWithAnOrigin", {792, 573}, QRect(1280, 100, 640, 480),
                   QRect(1280, 100, 640, 480), KeepTopLeft, {1280, 100}},
        TPlaceCase{"TooWideKeepsTheCloseButtonAtTheRight", {700, 308}, Small, Small, KeepTopRight, {-60, 86}},
        TPlaceCase{"HelpTooTallKeepsItsHeading", {601, 537}, QRect(0, 0, 792, 573), Small, KeepTopLeft,
                   {640 - 601, 0}},
        TPlaceCase{"HelpShortenedToTheScreen", {601, 480}, QRect(0, 0, 792, 573), Small, KeepTopLeft,
                   {640 - 601, 0}}));

}  // namespace
