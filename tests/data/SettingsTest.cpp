/*
 * Exercises the settings dialog against the three places its values live: its own controls, the
 * main window together with the global CustomVelocity and CustomAcceleration, and the INI store.
 * Values pass from the store into the controls by LoadSettings, from the controls into force by
 * ApplySettings, back into the controls when the dialog is shown, and out to the store by
 * SaveSettings. The fixtures stack up along that path: SettingsDialog supplies a main window and a
 * built dialog, SettingsStore adds a temporary store, SettingsInForce adds helpers that read and
 * write what is in force, and SettingsAtExit combines the last two. The Custom limits take a route
 * of their own, since they are saved from the globals and not from the spin fields.
 */
#include "data/fSettings.h"

#include "core/Levels.h"
#include "paint/Colors.h"
#include "ui/fMain.h"
#include "widgets/ColorBox.h"
#include "widgets/UpDown.h"

#include "tests/common/TempStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// Keeps the program-wide Custom limits as they were before each test.
class CustomLimitsGuard {
 public:
  CustomLimitsGuard() : FVelocity(CustomVelocity), FAcceleration(CustomAcceleration) {}
  // Runs when the fixture is destroyed, which also happens after a failed ASSERT has cut the test
  // body short, so changed limits do not leak into the next test.
  ~CustomLimitsGuard() {
    CustomVelocity = FVelocity;
    CustomAcceleration = FAcceleration;
  }

 private:
  std::int32_t FVelocity;
  std::int32_t FAcceleration;
};

// The dialog as the player meets it: its controls built, as its first
// showing builds them.
struct TBuiltSettings : TFormSettings {
  // A plain TFormSettings starts with null control pointers, so the build has to happen here
  // before a test touches a control.
  explicit TBuiltSettings(TFormMain& main) : TFormSettings(main) { BuildControls(); }
};

// Member order matters. The guard comes first, so it records the limits before the window and
// dialog exist and restores them after both are gone. The window precedes the dialog because the
// dialog is constructed from a reference to it and must be destroyed before it.
class SettingsDialog : public ::testing::Test {
 protected:
  CustomLimitsGuard limits;
  std::unique_ptr<TFormMain> main = std::make_unique<TFormMain>();  // the window it applies to
  TBuiltSettings dialog{*main};
};

// ---- The window and its controls ------------------------------------------

TEST_F(SettingsDialog, FixedSizeSettingsWindowInTheButtonFaceColour) {
  EXPECT_EQ(dialog.windowTitle(), "Settings");
  EXPECT_EQ(dialog.size(), QSize(426, 308));
  // A minimum size equal to the maximum is what stops the window from being resized.
  EXPECT_EQ(dialog.minimumSize(), QSize(426, 308));
  EXPECT_EQ(dialog.maximumSize(), QSize(426, 308));
  EXPECT_EQ(dialog.font().family(), "Liberation Sans");
  EXPECT_EQ(dialog.font().pixelSize(), 11);
  EXPECT_EQ(dialog.palette().color(QPalette::Window), ToQColor(clBtnFace));
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowTitleHint);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
}

// Finds the caption by widget type, since labels, group boxes and buttons each keep theirs under a
// different accessor. Anything else, such as an edit or combo box, yields a null QString, which
// compares equal to the empty caption in the table.
QString CaptionOf(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  return {};
}

// Positions are relative to each control's parent, so the parent is checked as well. The spin
// controls adjoin their edit boxes: EEMaxVel starts at 120 and is 73 wide, which puts EMaxVel at
// 193, and likewise 224 + 73 gives 297 for EMaxAcc.
TEST_F(SettingsDialog, ControlsSitAtTheirPlacesWithTheirCaptions) {
  const struct {
    QWidget* control;
    QWidget* parent;
    QRect geometry;  // width -1: sized to its caption
    const char* caption;
  } table[] = {
      {dialog.GroupBox1, &dialog, {8, 4, 409, 177}, "User interface"},
      {dialog.Label1, dialog.GroupBox1, {16, 24, -1, -1}, "Background color"},
      {dialog.EBackground, dialog.GroupBox1, {16, 40, 145, 22}, ""},
      {dialog.Label2, dialog.GroupBox1, {208, 24, -1, -1}, "Foreground color"},
      {dialog.EForeground, dialog.GroupBox1, {208, 40, 145, 22}, ""},
      {dialog.Label3, dialog.GroupBox1, {16, 72, -1, -1}, "Shadow color"},
      {dialog.EShadow, dialog.GroupBox1, {16, 88, 145, 22}, ""},
      {dialog.Label4, dialog.GroupBox1, {208, 72, -1, -1}, "Hot color"},
      {dialog.EHot, dialog.GroupBox1, {208, 88, 145, 22}, ""},
      {dialog.Label5, dialog.GroupBox1, {16, 120, -1, -1}, "Line color"},
      {dialog.ELine, dialog.GroupBox1, {16, 136, 145, 22}, ""},
      {dialog.ECycleColors, dialog.GroupBox1, {208, 120, 97, 17}, "Cycle colors"},
      {dialog.ESound, dialog.GroupBox1, {208, 144, 97, 17}, "Sound"},
      {dialog.GroupBox2, &dialog, {8, 188, 409, 73}, "Difficulty"},
      {dialog.Label6, dialog.GroupBox2, {16, 24, -1, -1}, "Level"},
      {dialog.ELevel, dialog.GroupBox2, {16, 40, 85, 21}, ""},
      {dialog.Label7, dialog.GroupBox2, {120, 24, -1, -1}, "Max velocity"},
      {dialog.EEMaxVel, dialog.GroupBox2, {120, 40, 73, 21}, ""},
      {dialog.EMaxVel, dialog.GroupBox2, {193, 40, 11, 21}, ""},
      {dialog.Label8, dialog.GroupBox2, {224, 24, -1, -1}, "Max acceleration"},
      {dialog.EEMaxAcc, dialog.GroupBox2, {224, 40, 73, 21}, ""},
      {dialog.EMaxAcc, dialog.GroupBox2, {297, 40, 11, 21}, ""},
      {dialog.BDefault, &dialog, {8, 273, 75, 25}, "Default"},
      {dialog.BApply, &dialog, {167, 273, 75, 25}, "Apply"},
      {dialog.BOK, &dialog, {255, 273, 75, 25}, "OK"},
      {dialog.BCancel, &dialog, {343, 273, 75, 25}, "Cancel"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.caption);
    // A null control has to end the test here, because the checks after it dereference the
    // pointer.
    ASSERT_NE(row.control, nullptr);
    EXPECT_EQ(row.control->parentWidget(), row.parent);
    EXPECT_EQ(row.control->pos(), row.geometry.topLeft());
    if (row.geometry.width() >= 0) {
      EXPECT_EQ(row.control->size(), row.geometry.size());
    } else {
      // Captioned labels depend on font metrics, so they need only be wide enough for their text
      // and have no fixed size to match.
      EXPECT_GE(row.control->width(), row.control->sizeHint().width());
    }
    EXPECT_EQ(CaptionOf(row.control), row.caption);
  }
}

// Checks the state left by building alone, before any defaults, load or showing. Both spin fields
// stand at the bottom of their ranges, 5 of 5 to 100 and 1 of 1 to 100.
TEST_F(SettingsDialog, ContentWhenCreated) {
  EXPECT_FALSE(dialog.ECycleColors->isChecked());
  EXPECT_TRUE(dialog.ESound->isChecked());
  EXPECT_FALSE(dialog.ELevel->isEditable());
  ASSERT_EQ(dialog.ELevel->count(), 4);
  const char* levels[] = {"Custom", "Easy", "Medium", "Hard"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog.ELevel->itemText(i), levels[i]);
  EXPECT_EQ(dialog.EEMaxVel->text(), "5");
  EXPECT_EQ(dialog.EMaxVel->Min(), 5);
  EXPECT_EQ(dialog.EMaxVel->Max(), 100);
  EXPECT_EQ(dialog.EMaxVel->Position(), 5);
  EXPECT_EQ(dialog.EMaxVel->Associate(), dialog.EEMaxVel);
  EXPECT_EQ(dialog.EEMaxAcc->text(), "1");
  EXPECT_EQ(dialog.EMaxAcc->Min(), 1);
  EXPECT_EQ(dialog.EMaxAcc->Max(), 100);
  EXPECT_EQ(dialog.EMaxAcc->Position(), 1);
  EXPECT_EQ(dialog.EMaxAcc->Associate(), dialog.EEMaxAcc);
  EXPECT_TRUE(dialog.BOK->isDefault());
  for (QPushButton* other : {dialog.BDefault, dialog.BApply, dialog.BCancel})
    EXPECT_FALSE(other->isDefault());
}

// Walks Qt's circular focus chain from BApply until it comes round again, keeping the widgets that
// accept Tab. Labels and group boxes may sit in the chain too, and the focus policy filters out
// those that Tab does not stop at.
TEST_F(SettingsDialog, TabOrderRunsFromApplyThroughBothGroups) {
  const std::vector<QWidget*> expected{
      dialog.BApply,      dialog.BOK,          dialog.BCancel,  dialog.BDefault,
      dialog.EBackground, dialog.EForeground,  dialog.EShadow,  dialog.EHot,
      dialog.ELine,       dialog.ECycleColors, dialog.ESound,   dialog.ELevel,
      dialog.EEMaxVel,    dialog.EMaxVel,      dialog.EEMaxAcc, dialog.EMaxAcc};
  std::vector<QWidget*> chain;
  QWidget* w = dialog.BApply;
  do {
    if (w->focusPolicy() & Qt::TabFocus) chain.push_back(w);
    w = w->nextInFocusChain();
  } while (w != dialog.BApply && chain.size() <= expected.size());
  EXPECT_EQ(chain, expected);
}

// ---- Level and spin fields ------------------------------------------------

struct LevelCase {
  int index;
  bool editable;
  std::int16_t velocity;
  std::int16_t acceleration;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe a
// failing parameter; otherwise it would print the struct's raw bytes. The same holds for the other
// PrintTo overloads here.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.index; }

class SettingsLevelChange : public SettingsDialog,
                            public ::testing::WithParamInterface<LevelCase> {};

// The spin controls stay enabled at each level tested while the edit boxes follow the level. 41
// and 7 differ from the fixed levels' limits, so a row expecting them proves that the Custom
// globals were read.
TEST_P(SettingsLevelChange, EditsOnlyForCustomAndThePositionsAreTheLimits) {
  CustomVelocity = 41;
  CustomAcceleration = 7;
  dialog.ELevel->setCurrentIndex(GetParam().index);
  dialog.ELevelChange();
  EXPECT_EQ(dialog.EEMaxVel->isEnabled(), GetParam().editable);
  EXPECT_EQ(dialog.EEMaxAcc->isEnabled(), GetParam().editable);
  EXPECT_TRUE(dialog.EMaxVel->isEnabled());
  EXPECT_TRUE(dialog.EMaxAcc->isEnabled());
  EXPECT_EQ(dialog.EMaxVel->Position(), GetParam().velocity);
  EXPECT_EQ(dialog.EMaxAcc->Position(), GetParam().acceleration);
  EXPECT_EQ(dialog.EEMaxVel->text(), QString::number(GetParam().velocity));
  EXPECT_EQ(dialog.EEMaxAcc->text(), QString::number(GetParam().acceleration));
}

// Index -1, no level selected, takes the Custom limits 41 and 7 just as index 0 does, but keeps
// the edit boxes disabled. The fixed levels give 14/4, 18/6 and 22/8 whatever the globals hold.
INSTANTIATE_TEST_SUITE_P(Levels, SettingsLevelChange,
                         ::testing::Values(LevelCase{-1, false, 41, 7}, LevelCase{0, true, 41, 7},
                                           LevelCase{1, false, 14, 4}, LevelCase{2, false, 18, 6},
                                           LevelCase{3, false, 22, 8}));

// Uses key presses in the list in place of a direct call to ELevelChange, so it also covers the
// link from the list to that handler. Down from Medium reaches Hard with 22 and 8; Up from Easy
// reaches Custom, which shows the globals 55 and 9.
TEST_F(SettingsDialog, PickingALevelInTheListShowsItsLimits) {
  CustomVelocity = 55;
  CustomAcceleration = 9;
  dialog.ELevel->setCurrentIndex(lvMedium);
  QTest::keyClick(dialog.ELevel, Qt::Key_Down);
  EXPECT_EQ(dialog.ELevel->currentIndex(), lvHard);
  EXPECT_EQ(dialog.EEMaxVel->text(), "22");
  EXPECT_EQ(dialog.EEMaxAcc->text(), "8");
  EXPECT_FALSE(dialog.EEMaxVel->isEnabled());
  dialog.ELevel->setCurrentIndex(lvEasy);
  QTest::keyClick(dialog.ELevel, Qt::Key_Up);
  EXPECT_EQ(dialog.ELevel->currentIndex(), lvCustom);
  EXPECT_EQ(dialog.EEMaxVel->text(), "55");
  EXPECT_EQ(dialog.EEMaxAcc->text(), "9");
  EXPECT_TRUE(dialog.EEMaxVel->isEnabled());
}

// Text typed into one of the two edit boxes and the spin position that must result.
struct SpinCase {
  const char* name;
  bool velocity;  // else acceleration
  const char* typed;
  std::int16_t position;
};

void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class SettingsSpinFields : public SettingsDialog, public ::testing::WithParamInterface<SpinCase> {};

// Both positions start at valid values that differ from the range ends, 30 and 5. Rejected text
// must leave that number in place and not pull it to the nearest limit: "101" keeps 30 and does
// not become 100.
TEST_P(SettingsSpinFields, TypedNumbersWithinTheRangeTheRestKeepsTheLastValid) {
  dialog.EMaxVel->SetPosition(30);
  dialog.EMaxAcc->SetPosition(5);
  QLineEdit* edit = GetParam().velocity ? dialog.EEMaxVel : dialog.EEMaxAcc;
  TUpDown* spin = GetParam().velocity ? dialog.EMaxVel : dialog.EMaxAcc;
  edit->setText(GetParam().typed);
  EXPECT_EQ(spin->Position(), GetParam().position);
}

// The range ends are accepted and their outer neighbours refused: velocity takes 5 and 100 but not
// 4 or 101. In the last row the trailing blank does not prevent the number from being read, so "7
// " moves the position to 7, whereas "fast" changes nothing.
INSTANTIATE_TEST_SUITE_P(Typed, SettingsSpinFields,
                         ::testing::Values(SpinCase{"VelocityLow", true, "5", 5},
                                           SpinCase{"VelocityHigh", true, "100", 100},
                                           SpinCase{"VelocityBelow", true, "4", 30},
                                           SpinCase{"VelocityAbove", true, "101", 30},
                                           SpinCase{"VelocityJunk", true, "fast", 30},
                                           SpinCase{"AccelerationLow", false, "1", 1},
                                           SpinCase{"AccelerationHigh", false, "100", 100},
                                           SpinCase{"AccelerationZero", false, "0", 5},
                                           SpinCase{"AccelerationAbove", false, "250", 5},
                                           SpinCase{"AccelerationJunk", false, "7 ", 7}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) {
                           // The returned string becomes part of the test's name, so each case
                           // name must be unique in its list and consist of letters, digits or
                           // underscores.
                           return std::string(info.param.name);
                         });

// Arrow keys go to the edit boxes and step the associated spin control by one. Three presses from
// 99 would reach 102 and from 2 would reach -1, so they show that stepping halts at 100 and 1
// without wrapping. The second round does the same from 6 down to 5.
TEST_F(SettingsDialog, SpinKeysStopAtTheEndsOfEachRange) {
  dialog.EMaxVel->SetPosition(99);
  dialog.EMaxAcc->SetPosition(2);
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(dialog.EEMaxVel, Qt::Key_Up);
    QTest::keyClick(dialog.EEMaxAcc, Qt::Key_Down);
  }
  EXPECT_EQ(dialog.EEMaxVel->text(), "100");
  EXPECT_EQ(dialog.EEMaxAcc->text(), "1");
  dialog.EMaxVel->SetPosition(6);
  for (int i = 0; i < 3; ++i) QTest::keyClick(dialog.EEMaxVel, Qt::Key_Down);
  EXPECT_EQ(dialog.EEMaxVel->text(), "5");
}

// ---- Factory defaults -----------------------------------------------------

TEST_F(SettingsDialog, DefaultsSetTheFactorySettingsButNotTheCustomLimits) {
  CustomVelocity = 44;
  CustomAcceleration = 3;
  for (TColorBox* box :
       {dialog.EBackground, dialog.EForeground, dialog.EShadow, dialog.EHot, dialog.ELine})
    box->SetSelected(0x123456);
  dialog.ECycleColors->setChecked(false);
  dialog.ESound->setChecked(false);
  dialog.ELevel->setCurrentIndex(lvCustom);
  dialog.ELevelChange();

  QTest::mouseClick(dialog.BDefault, Qt::LeftButton);

  EXPECT_EQ(dialog.EBackground->Selected(), clBlack);
  EXPECT_EQ(dialog.EForeground->Selected(), clYellow);
  EXPECT_EQ(dialog.EShadow->Selected(), clWhite);
  EXPECT_EQ(dialog.EHot->Selected(), clRed);
  EXPECT_EQ(dialog.ELine->Selected(), clBlue);
  EXPECT_TRUE(dialog.ECycleColors->isChecked());
  EXPECT_TRUE(dialog.ESound->isChecked());
  EXPECT_EQ(dialog.ELevel->currentIndex(), lvMedium);
  EXPECT_FALSE(dialog.EEMaxVel->isEnabled());
  EXPECT_FALSE(dialog.EEMaxAcc->isEnabled());
  EXPECT_EQ(dialog.EEMaxVel->text(), "18");
  EXPECT_EQ(dialog.EEMaxAcc->text(), "6");
  EXPECT_EQ(CustomVelocity, 44);
  EXPECT_EQ(CustomAcceleration, 3);
}

// ---- The store ------------------------------------------------------------

// The stored text of a key, read from a copy of the file under a path that
// QSettings has not seen, so the disk is read rather than its cache.
QString StoredText(const TTempStore& store, const char* key) {
  QTemporaryDir copy;
  const QString path = copy.filePath("Vornask.ini");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return "(no copy)";
  file.write(store.ReadIni());
  file.close();
  return QSettings(path, QSettings::IniFormat).value(key).toString();
}

// The store in a fresh directory for each test.
class SettingsStore : public SettingsDialog {
 protected:
  QString Stored(const char* key) const { return StoredText(store, key); }
  TTempStore store;
};

// What a load must leave behind. The two limits are checked twice, in the spin positions and in
// the globals. The level is a plain int because -1, no selection, is a valid outcome.
struct LoadedSettings {
  TColor background, foreground, shadow, hot, line;
  bool cycle, sound;
  int level;
  std::int32_t velocity, acceleration;
};

struct LoadCase {
  const char* name;
  const char* store;
  LoadedSettings loaded;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// The limits are 30 and 5 even though the level is Medium, whose own limits are 18 and 6. Loading
// puts the Custom limits into the spin fields; the level's limits replace them when the dialog is
// shown.
constexpr LoadedSettings FactorySettings{clBlack, clYellow, clWhite,  clRed, clBlue,
                                         true,    true,     lvMedium, 30,    5};

class SettingsLoad : public SettingsStore, public ::testing::WithParamInterface<LoadCase> {};

// Loads one INI text and checks the controls and the globals together. The check boxes start
// opposite to the expected state and the limits at 99, a number none of the cases expects, so a
// value that was not loaded shows up.
TEST_P(SettingsLoad, StoreGoesIntoTheControlsAndTheCustomLimits) {
  store.WriteIni(GetParam().store);
  // Controls far from every expected value, so each one must be read.
  for (TColorBox* box :
       {dialog.EBackground, dialog.EForeground, dialog.EShadow, dialog.EHot, dialog.ELine})
    box->SetSelected(0x0A0B0C);
  dialog.ECycleColors->setChecked(!GetParam().loaded.cycle);
  dialog.ESound->setChecked(!GetParam().loaded.sound);
  CustomVelocity = 99;
  CustomAcceleration = 99;

  dialog.LoadSettings();

  const LoadedSettings& want = GetParam().loaded;
  EXPECT_EQ(dialog.EBackground->Selected(), want.background);
  EXPECT_EQ(dialog.EForeground->Selected(), want.foreground);
  EXPECT_EQ(dialog.EShadow->Selected(), want.shadow);
  EXPECT_EQ(dialog.EHot->Selected(), want.hot);
  EXPECT_EQ(dialog.ELine->Selected(), want.line);
  EXPECT_EQ(dialog.ECycleColors->isChecked(), want.cycle);
  EXPECT_EQ(dialog.ESound->isChecked(), want.sound);
  EXPECT_EQ(dialog.ELevel->currentIndex(), want.level);
  EXPECT_EQ(dialog.EMaxVel->Position(), want.velocity);
  EXPECT_EQ(dialog.EMaxAcc->Position(), want.acceleration);
  EXPECT_EQ(CustomVelocity, want.velocity);
  EXPECT_EQ(CustomAcceleration, want.acceleration);
}

// Limits outside the range are clamped, unlike typed text, which is refused. Clamping must come
// before any narrowing to 16 bits: 65541 is 65536 + 5 and would turn into a plausible 5, but has
// to give 100. A numeric level outside the list, 4 or -1, selects nothing, whereas text that is no
// number falls back to the default, Medium. Colours are stored as signed decimals, so clBtnFace,
// 0xFF00000F, reads as -16777201.
INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsLoad,
    ::testing::Values(
        LoadCase{"Empty", "", FactorySettings},
        LoadCase{
            "EveryKey",
            "[GUI]\nBackgroundColor=-16777201\nForegroundColor=1193046\nShadowColor=65280\n"
            "HotColor=-16777196\nLineColor=8388608\nCycleColors=0\nSound=0\n"
            "[Level]\nLevel=3\nCustomVelocity=77\nCustomAcceleration=9\n",
            {clBtnFace, 0x123456, clLime, clBtnHighlight, clNavy, false, false, lvHard, 77, 9}},
        LoadCase{"OneKeyMissing",
                 "[GUI]\nSound=0\n[Level]\nLevel=1\n",
                 {clBlack, clYellow, clWhite, clRed, clBlue, true, false, lvEasy, 30, 5}},
        LoadCase{"LimitsAboveTheRange",
                 "[Level]\nLevel=0\nCustomVelocity=1000\nCustomAcceleration=101\n",
                 {clBlack, clYellow, clWhite, clRed, clBlue, true, true, lvCustom, 100, 100}},
        LoadCase{"LimitsBelowTheRange",
                 "[Level]\nCustomVelocity=4\nCustomAcceleration=0\n",
                 {clBlack, clYellow, clWhite, clRed, clBlue, true, true, lvMedium, 5, 1}},
        LoadCase{"LimitsNegative",
                 "[Level]\nCustomVelocity=-30\nCustomAcceleration=-2147483648\n",
                 {clBlack, clYellow, clWhite, clRed, clBlue, true, true, lvMedium, 5, 1}},
        LoadCase{"LimitsPast16Bits",
                 "[Level]\nCustomVelocity=65541\nCustomAcceleration=2147483647\n",
                 {clBlack, clYellow, clWhite, clRed, clBlue, true, true, lvMedium, 100, 100}},
        LoadCase{"LevelPastHard",
                 "[Level]\nLevel=4\n",
                 {clBlack, clYellow, clWhite, clRed, clBlue, true, true, -1, 30, 5}},
        LoadCase{"LevelMinusOne",
                 "[Level]\nLevel=-1\n",
                 {clBlack, clYellow, clWhite, clRed, clBlue, true, true, -1, 30, 5}},
        LoadCase{"BooleansAnyNonZeroIsTrue", "[GUI]\nCycleColors=2\nSound=-1\n", FactorySettings},
        LoadCase{"HexadecimalText",
                 "[GUI]\nLineColor=$00FF00\n[Level]\nCustomVelocity=0x20\n",
                 {clBlack, clYellow, clWhite, clRed, clLime, true, true, lvMedium, 32, 5}},
        LoadCase{"JunkGivesTheDefault", "[GUI]\nLineColor=blue\n[Level]\nLevel=hard\n",
                 FactorySettings}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// Easy would disable the edit boxes and show 14 and 4. After a bare load the boxes are still
// enabled and hold the stored Custom limits 60 and 12.
TEST_F(SettingsStore, LoadingDoesNotTouchTheLevelDependentControls) {
  store.WriteIni("[Level]\nLevel=1\nCustomVelocity=60\nCustomAcceleration=12\n");
  dialog.EEMaxVel->setEnabled(true);
  dialog.LoadSettings();
  // The dialog sets the level's limits and the edit boxes when it is shown.
  EXPECT_TRUE(dialog.EEMaxVel->isEnabled());
  EXPECT_EQ(dialog.EEMaxVel->text(), "60");
  EXPECT_EQ(dialog.EEMaxAcc->text(), "12");
}

// The spin fields are set to 50 while the globals hold 33 and 4, and the globals are what must
// reach the file, even with Custom selected. Colours, check boxes and level come from the
// controls.
TEST_F(SettingsStore, SaveWritesTheControlsAndTheCustomLimitsInForce) {
  dialog.EBackground->SetSelected(clBtnFace);
  dialog.EForeground->SetSelected(0x123456);
  dialog.EShadow->SetSelected(clLime);
  dialog.EHot->SetSelected(-1);
  dialog.ELine->SetSelected(clNavy);
  dialog.ECycleColors->setChecked(false);
  dialog.ESound->setChecked(true);
  dialog.ELevel->setCurrentIndex(lvCustom);
  dialog.EMaxVel->SetPosition(50);
  dialog.EMaxAcc->SetPosition(50);
  CustomVelocity = 33;
  CustomAcceleration = 4;

  // Checking the file makes sense only after a successful save, so a failure stops the test here.
  ASSERT_TRUE(dialog.SaveSettings());

  const struct {
    const char* key;
    const char* text;
  } table[] = {
      {"GUI/BackgroundColor", "-16777201"},
      {"GUI/ForegroundColor", "1193046"},
      {"GUI/ShadowColor", "65280"},
      {"GUI/HotColor", "-1"},
      {"GUI/LineColor", "8388608"},
      {"GUI/CycleColors", "0"},
      {"GUI/Sound", "1"},
      {"Level/Level", "0"},
      {"Level/CustomVelocity", "33"},
      {"Level/CustomAcceleration", "4"},
  };
  for (const auto& row : table) EXPECT_EQ(Stored(row.key), row.text) << row.key;
}

// Level 9 loads as no selection and is written back as -1, not 9. Loading -1 again selects
// nothing, so the stored value is stable from then on.
TEST_F(SettingsStore, NoLevelSelectedIsStoredAsMinusOneAgain) {
  store.WriteIni("[Level]\nLevel=9\n");
  dialog.LoadSettings();
  ASSERT_TRUE(dialog.SaveSettings());
  EXPECT_EQ(Stored("Level/Level"), "-1");
}

// Compares a second dialog with the one that saved, then pins several values outright so that two
// dialogs wrong in the same way would still fail.
TEST_F(SettingsStore, WhatIsSavedLoadsBackIntoAFreshDialog) {
  store.WriteIni(
      "[GUI]\nBackgroundColor=-16777211\nForegroundColor=15793151\nShadowColor=11\n"
      "HotColor=-16777186\nLineColor=16776960\nCycleColors=1\nSound=0\n"
      "[Level]\nLevel=0\nCustomVelocity=250\nCustomAcceleration=13\n");
  dialog.LoadSettings();
  ASSERT_TRUE(dialog.SaveSettings());
  // The globals are shared by both dialogs. Zeroing them means that 100 and 13 can only come from
  // the second load.
  CustomVelocity = 0;
  CustomAcceleration = 0;
  TBuiltSettings fresh(*main);
  fresh.LoadSettings();
  for (auto [saved, loaded] :
       std::array<std::pair<TColorBox*, TColorBox*>, 5>{{{dialog.EBackground, fresh.EBackground},
                                                         {dialog.EForeground, fresh.EForeground},
                                                         {dialog.EShadow, fresh.EShadow},
                                                         {dialog.EHot, fresh.EHot},
                                                         {dialog.ELine, fresh.ELine}}})
    EXPECT_EQ(loaded->Selected(), saved->Selected());
  EXPECT_EQ(fresh.EBackground->Selected(), clWindow);
  EXPECT_EQ(fresh.EShadow->Selected(), 11);
  EXPECT_TRUE(fresh.ECycleColors->isChecked());
  EXPECT_FALSE(fresh.ESound->isChecked());
  EXPECT_EQ(fresh.ELevel->currentIndex(), lvCustom);
  EXPECT_EQ(CustomVelocity, 100);  // brought into range when first loaded
  EXPECT_EQ(CustomAcceleration, 13);
}

// The store's folder cannot be created: it would lie below a regular file.
TEST_F(SettingsStore, AFailedSaveIsReportedAndSaidSo) {
  QFile blocker(store.Directory() + "/file");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  TTempStore::UseDirectory(store.Directory() + "/file/below");
  EXPECT_FALSE(dialog.SaveSettings());
  EXPECT_EQ(store.Reports.size(), 1);
}

// Loading from an empty store supplies the defaults, and saving must then write all ten keys,
// seven under GUI and three under Level. Adding or removing a key means changing these counts.
// ForegroundColor 65535 is 0x00FFFF, clYellow.
TEST_F(SettingsStore, EveryKeyIsWrittenOnAFirstRun) {
  dialog.SetDefaults();
  dialog.LoadSettings();
  ASSERT_TRUE(dialog.SaveSettings());
  store.ReopenFromCopy();
  QSettings file(store.IniPath(), QSettings::IniFormat);
  file.beginGroup("GUI");
  EXPECT_EQ(file.childKeys().size(), 7);
  file.endGroup();
  file.beginGroup("Level");
  EXPECT_EQ(file.childKeys().size(), 3);
  file.endGroup();
  EXPECT_EQ(Stored("GUI/ForegroundColor"), "65535");
  EXPECT_EQ(Stored("Level/Level"), "2");
  EXPECT_EQ(Stored("Level/CustomVelocity"), "30");
}

// ---- With the main window: the settings in force ----------------------------

struct Settings {
  TColor background, foreground, shadow, hot, line;
  bool cycle, sound;
  TLevel level;
  std::int32_t velocity, acceleration;
  friend bool operator==(const Settings&, const Settings&) = default;
};

// Lets GoogleTest print both snapshots when they differ. Colours appear in hexadecimal, and the
// switch back to std::dec keeps the limits readable as decimals.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
  return out << std::hex << "{bg " << s.background << " fg " << s.foreground << " shadow "
             << s.shadow << " hot " << s.hot << " line " << s.line << std::dec << " cycle "
             << s.cycle << " sound " << s.sound << " level " << s.level << " limits " << s.velocity
             << "/" << s.acceleration << "}";
}

constexpr Settings Factory{clBlack, clYellow, clWhite, clRed, clBlue, true, true, lvMedium, 30, 5};

class SettingsInForce : public SettingsDialog {
 protected:
  // Mimics a start-up with factory settings. The limits are set by hand because SetDefaults leaves
  // them alone, and applying with Medium selected does not write them either.
  void SetUp() override {
    CustomVelocity = 30;
    CustomAcceleration = 5;
    dialog.SetDefaults();
    dialog.ApplySettings();
  }
  void TearDown() override { dialog.hide(); }

  std::array<TKvLabel*, 6> Captions() const {
    return {main->LScore, main->LState, main->LAbout, main->LHelp, main->LMinimize, main->LExit};
  }

  // The copy in force; the six captions and the separator always agree.
  Settings InForce() const {
    for (TKvLabel* caption : Captions()) {
      EXPECT_EQ(caption->FontColor(), main->LScore->FontColor());
      EXPECT_EQ(caption->ShadowColor(), main->LScore->ShadowColor());
      EXPECT_EQ(caption->HotColor(), main->LScore->HotColor());
    }
    EXPECT_EQ(main->Shape1PenColor(), main->LScore->FontColor());
    return {main->Color(),
            main->LScore->FontColor(),
            main->LScore->ShadowColor(),
            main->LScore->HotColor(),
            main->FLineColor,
            main->FCycleColors,
            main->FSound,
            main->FLevel,
            CustomVelocity,
            CustomAcceleration};
  }

  // Writes straight to the main window and the globals, without ApplySettings, so tests of opening
  // and confirming do not depend on the code that applies. The foreground goes to the captions and
  // also to the shape's pen, which InForce requires to agree.
  void PutInForce(const Settings& s) {
    main->SetColor(s.background);
    for (TKvLabel* caption : Captions()) {
      caption->SetFontColor(s.foreground);
      caption->SetShadowColor(s.shadow);
      caption->SetHotColor(s.hot);
    }
    main->SetShape1PenColor(s.foreground);
    main->FLineColor = s.line;
    main->FCycleColors = s.cycle;
    main->FSound = s.sound;
    main->FLevel = s.level;
    CustomVelocity = s.velocity;
    CustomAcceleration = s.acceleration;
  }

  // The controls' copy, with the Custom limits as the spin fields show them.
  Settings InControls() {
    return {dialog.EBackground->Selected(), dialog.EForeground->Selected(),
            dialog.EShadow->Selected(),     dialog.EHot->Selected(),
            dialog.ELine->Selected(),       dialog.ECycleColors->isChecked(),
            dialog.ESound->isChecked(),     static_cast<TLevel>(dialog.ELevel->currentIndex()),
            dialog.EMaxVel->Position(),     dialog.EMaxAcc->Position()};
  }

  // Processing the pending events lets the showing take effect before the test looks at the
  // controls or clicks.
  void Open() {
    dialog.show();
    QCoreApplication::processEvents();
  }
};

TEST_F(SettingsInForce, StartUpPutsTheFactorySettingsInForce) { EXPECT_EQ(InForce(), Factory); }

// With Custom selected the spin positions 64 and 12 become the new globals, replacing the 30 and 5
// from SetUp.
TEST_F(SettingsInForce, ApplyCopiesEveryControlIntoForce) {
  dialog.EBackground->SetSelected(clNavy);
  dialog.EForeground->SetSelected(clBtnFace);
  dialog.EShadow->SetSelected(0x010203);
  dialog.EHot->SetSelected(clLime);
  dialog.ELine->SetSelected(clFuchsia);
  dialog.ECycleColors->setChecked(false);
  dialog.ESound->setChecked(false);
  dialog.ELevel->setCurrentIndex(lvCustom);
  dialog.EMaxVel->SetPosition(64);
  dialog.EMaxAcc->SetPosition(12);
  dialog.ApplySettings();
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // further macro arguments.
  EXPECT_EQ(InForce(), (Settings{clNavy, clBtnFace, 0x010203, clLime, clFuchsia, false, false,
                                 lvCustom, 64, 12}));
}

// The spin fields are moved to 88 and 77 on purpose. Unless Custom itself is selected, applying
// must ignore them, and that includes the empty selection -1.
TEST_F(SettingsInForce, ApplyWithAFixedLevelLeavesTheCustomLimits) {
  for (int level : {1, 2, 3, -1}) {
    dialog.ELevel->setCurrentIndex(level);
    dialog.EMaxVel->SetPosition(88);
    dialog.EMaxAcc->SetPosition(77);
    dialog.ApplySettings();
    EXPECT_EQ(main->FLevel, level);
    EXPECT_EQ(CustomVelocity, 30);
    EXPECT_EQ(CustomAcceleration, 5);
  }
}

// The controls are first set against the settings in force, Custom against Hard and sound on
// against off, so showing the dialog has to overwrite them. The globals stay at 61 and 17 while
// the spin fields show Hard's 22 and 8.
TEST_F(SettingsInForce, OpeningLoadsTheSettingsInForce) {
  const Settings varied{clWindow, 0x00ABCDEF, clBtnShadow, clAqua, clSkyBlue,
                        false,    false,      lvHard,      61,     17};
  PutInForce(varied);
  dialog.ELevel->setCurrentIndex(lvCustom);
  dialog.ESound->setChecked(true);
  Open();
  Settings shown = varied;
  shown.velocity = 22;  // Hard's limits in the spin fields
  shown.acceleration = 8;
  EXPECT_EQ(InControls(), shown);
  EXPECT_FALSE(dialog.EEMaxVel->isEnabled());
}

struct RoundTripCase {
  const char* name;
  Settings inForce;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class SettingsOkAtOnce : public SettingsInForce,
                         public ::testing::WithParamInterface<RoundTripCase> {};

// Opening and confirming unchanged must be lossless, even for values that no list entry stands
// for.
TEST_P(SettingsOkAtOnce, ChangesNothing) {
  PutInForce(GetParam().inForce);
  Open();
  QTest::mouseClick(dialog.BOK, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(InForce(), GetParam().inForce);
}

// The colours include -1 and both ends of the 32-bit range, which have to pass through the colour
// boxes unaltered. On Easy the boxes show 14 and 4, yet the limits 5 and 100 must survive OK, and
// so must 42 and 42 when no level is selected.
INSTANTIATE_TEST_SUITE_P(
    InForce, SettingsOkAtOnce,
    ::testing::Values(RoundTripCase{"Factory", Factory},
                      RoundTripCase{"CustomColoursAndLevel",
                                    {0x123456, 0x654321, -1, INT32_MIN, 0x7FFFFFFF, false, true,
                                     lvCustom, 100, 1}},
                      RoundTripCase{"SystemColoursOnEasy",
                                    {clBtnFace, clWindow, clBtnShadow, clBtnHighlight,
                                     SystemColor(30), true, false, lvEasy, 5, 100}},
                      RoundTripCase{"NoLevel",
                                    {clWhite, clBlack, clGray, clTeal, clCream, true, true,
                                     static_cast<TLevel>(-1), 42, 42}}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) {
      return std::string(info.param.name);
    });

// Apply leaves the dialog open and sets a new baseline: the later Cancel drops the olive
// background and the 90, but does not take back the maroon and the 70 already applied.
TEST_F(SettingsInForce, ApplyThenCancelKeepsWhatApplyPutInForce) {
  Open();
  dialog.EBackground->SetSelected(clMaroon);
  dialog.ELevel->setCurrentIndex(lvCustom);
  dialog.ELevelChange();
  dialog.EEMaxVel->setText("70");
  QTest::mouseClick(dialog.BApply, Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  const Settings applied = InForce();
  EXPECT_EQ(applied.background, clMaroon);
  EXPECT_EQ(applied.velocity, 70);

  dialog.EBackground->SetSelected(clOlive);
  dialog.EEMaxVel->setText("90");
  QTest::mouseClick(dialog.BCancel, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(InForce(), applied);
}

// Default selects Medium, so the OK that follows writes no Custom limits, and the 64 and 12 put in
// force earlier remain.
TEST_F(SettingsInForce, DefaultThenOkRestoresTheFactorySettingsButKeepsTheCustomLimits) {
  PutInForce({clNavy, clRed, clRed, clLime, 0x102030, false, false, lvCustom, 64, 12});
  Open();
  QTest::mouseClick(dialog.BDefault, Qt::LeftButton);
  EXPECT_EQ(dialog.EEMaxVel->text(), "18");
  EXPECT_EQ(dialog.EEMaxAcc->text(), "6");
  QTest::mouseClick(dialog.BOK, Qt::LeftButton);
  Settings expected = Factory;
  expected.velocity = 64;
  expected.acceleration = 12;
  EXPECT_EQ(InForce(), expected);
}

TEST_F(SettingsInForce, WithEasySelectedTheSpinButtonsDoNotTouchTheCustomLimits) {
  PutInForce({clBlack, clYellow, clWhite, clRed, clBlue, true, true, lvCustom, 40, 6});
  Open();
  dialog.ELevel->setCurrentIndex(lvEasy);
  dialog.ELevelChange();
  EXPECT_FALSE(dialog.EEMaxVel->isEnabled());
  // The spin control is 21 pixels high, so y = 3 falls on its upper button and y = 17 on its lower
  // one. They step 14 up to 15 and 4 down to 3 even though the edit boxes are disabled.
  QTest::mouseClick(dialog.EMaxVel, Qt::LeftButton, {}, QPoint(5, 3));
  QTest::mouseClick(dialog.EMaxAcc, Qt::LeftButton, {}, QPoint(5, 17));
  EXPECT_EQ(dialog.EEMaxVel->text(), "15");
  EXPECT_EQ(dialog.EEMaxAcc->text(), "3");
  QTest::mouseClick(dialog.BOK, Qt::LeftButton);
  EXPECT_EQ(main->FLevel, lvEasy);
  EXPECT_EQ(CustomVelocity, 40);
  EXPECT_EQ(CustomAcceleration, 6);

  // Custom again shows the limits last applied, not what stood in the boxes.
  Open();
  dialog.ELevel->setCurrentIndex(lvCustom);
  dialog.ELevelChange();
  EXPECT_EQ(dialog.EEMaxVel->text(), "40");
  EXPECT_EQ(dialog.EEMaxAcc->text(), "6");
  EXPECT_TRUE(dialog.EEMaxVel->isEnabled());
}

// Text for both edit boxes and the Custom limits that must be in force after OK.
struct CustomOkCase {
  const char* name;
  const char* velocity;
  const char* acceleration;
  std::int32_t appliedVelocity;
  std::int32_t appliedAcceleration;
};

void PrintTo(const CustomOkCase& c, std::ostream* os) { *os << c.name; }

class SettingsCustomOk : public SettingsInForce,
                         public ::testing::WithParamInterface<CustomOkCase> {};

// Refused text leaves the last valid position, and that position is what OK applies. Each box
// starts from the limits put in force by SetUp.
TEST_P(SettingsCustomOk, TypedLimitsAreAppliedWithinTheirRanges) {
  Open();
  dialog.ELevel->setCurrentIndex(lvCustom);
  dialog.ELevelChange();  // the spin fields show 30 and 5
  dialog.EEMaxVel->setText(GetParam().velocity);
  dialog.EEMaxAcc->setText(GetParam().acceleration);
  QTest::mouseClick(dialog.BOK, Qt::LeftButton);
  EXPECT_EQ(main->FLevel, lvCustom);
  EXPECT_EQ(CustomVelocity, GetParam().appliedVelocity);
  EXPECT_EQ(CustomAcceleration, GetParam().appliedAcceleration);
}

// The refused rows end at 30 and 5, the starting values, not at the nearest range end. "32768" is
// one more than a signed 16-bit number can hold and must not wrap into an accepted value.
INSTANTIATE_TEST_SUITE_P(Limits, SettingsCustomOk,
                         ::testing::Values(CustomOkCase{"BothHundred", "100", "100", 100, 100},
                                           CustomOkCase{"BothLowest", "5", "1", 5, 1},
                                           CustomOkCase{"BelowTheRanges", "4", "0", 30, 5},
                                           CustomOkCase{"AboveTheRanges", "101", "32768", 30, 5},
                                           CustomOkCase{"Junk", "x", "", 30, 5}),
                         [](const ::testing::TestParamInfo<CustomOkCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SettingsInForce, CustomCanBeSteppedNoFurtherThanItsRanges) {
  Open();
  dialog.ELevel->setCurrentIndex(lvCustom);
  dialog.ELevelChange();
  // 120 presses are more than either box needs: velocity takes 70 steps from 30 to 100,
  // acceleration 95 from 5. On the way down the longest run is 99, from 100 to 1.
  for (int i = 0; i < 120; ++i) {
    QTest::keyClick(dialog.EEMaxVel, Qt::Key_Up);
    QTest::keyClick(dialog.EEMaxAcc, Qt::Key_Up);
  }
  QTest::mouseClick(dialog.BApply, Qt::LeftButton);
  EXPECT_EQ(CustomVelocity, 100);
  EXPECT_EQ(CustomAcceleration, 100);
  for (int i = 0; i < 120; ++i) {
    QTest::keyClick(dialog.EEMaxVel, Qt::Key_Down);
    QTest::keyClick(dialog.EEMaxAcc, Qt::Key_Down);
  }
  QTest::mouseClick(dialog.BOK, Qt::LeftButton);
  EXPECT_EQ(CustomVelocity, 5);
  EXPECT_EQ(CustomAcceleration, 1);
}

// Offers the same Stored helper as SettingsStore, but on top of SettingsInForce, for tests that
// follow a session through to the final save.
class SettingsAtExit : public SettingsInForce {
 protected:
  QString Stored(const char* key) const { return StoredText(store, key); }
  TTempStore store;
};

// Cancel protects what is in force but does not reset the controls, and SaveSettings reads the
// controls. The colour, sound and level are therefore stored as last edited, while the limits come
// from the globals, 30 and 5, and not from the typed 77 and 9.
TEST_F(SettingsAtExit, CancelledControlsAreStoredWithTheCustomLimitsInForce) {
  Open();
  dialog.EHot->SetSelected(0x00C0FFEE);
  dialog.ESound->setChecked(false);
  dialog.ELevel->setCurrentIndex(lvCustom);
  dialog.ELevelChange();
  dialog.EEMaxVel->setText("77");
  dialog.EEMaxAcc->setText("9");
  QTest::mouseClick(dialog.BCancel, Qt::LeftButton);
  EXPECT_EQ(InForce(), Factory);

  ASSERT_TRUE(dialog.SaveSettings());
  EXPECT_EQ(Stored("GUI/HotColor"), QString::number(0x00C0FFEE));
  EXPECT_EQ(Stored("GUI/Sound"), "0");
  EXPECT_EQ(Stored("Level/Level"), "0");
  EXPECT_EQ(Stored("Level/CustomVelocity"), "30");
  EXPECT_EQ(Stored("Level/CustomAcceleration"), "5");
}

// The second showing overwrites the abandoned Hard with Medium from the main window, so the save
// writes 2. Without it the control would still hold Hard and 3 would be stored.
TEST_F(SettingsAtExit, ReopeningAfterCancelReloadsFromForce) {
  Open();
  dialog.ELevel->setCurrentIndex(lvHard);
  QTest::mouseClick(dialog.BCancel, Qt::LeftButton);
  Open();
  QTest::mouseClick(dialog.BCancel, Qt::LeftButton);
  ASSERT_TRUE(dialog.SaveSettings());
  EXPECT_EQ(Stored("Level/Level"), "2");
}

// Follows level 7 through a whole session. It loads as -1, for which GetLevelLimits returns the
// Custom limits 45 and 3. The opened dialog shows them in disabled boxes, OK keeps -1, and the
// store ends with -1 in place of 7.
TEST_F(SettingsAtExit, AStoredLevelOutsideTheListPlaysAsCustomAndIsStoredAgain) {
  store.WriteIni("[Level]\nLevel=7\nCustomVelocity=45\nCustomAcceleration=3\n");
  dialog.SetDefaults();
  dialog.LoadSettings();
  dialog.ApplySettings();
  EXPECT_EQ(main->FLevel, -1);
  EXPECT_EQ(GetLevelLimits(main->FLevel), (TLevelLimits{45, 3}));

  Open();
  EXPECT_EQ(dialog.ELevel->currentIndex(), -1);
  EXPECT_FALSE(dialog.EEMaxVel->isEnabled());
  EXPECT_FALSE(dialog.EEMaxAcc->isEnabled());
  EXPECT_EQ(dialog.EEMaxVel->text(), "45");
  EXPECT_EQ(dialog.EEMaxAcc->text(), "3");
  QTest::mouseClick(dialog.BOK, Qt::LeftButton);
  EXPECT_EQ(main->FLevel, -1);

  ASSERT_TRUE(dialog.SaveSettings());
  EXPECT_EQ(Stored("Level/Level"), "-1");
}

// ---- Before the first showing ---------------------------------------------

// Start-up and exit without the dialog ever shown: the dialog holds the
// settings without its controls, and must come to exactly what the
// controls would have held.
struct HeldCase {
  const char* name;
  const char* store;
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class SettingsBeforeTheFirstShowing : public SettingsAtExit,
                                      public ::testing::WithParamInterface<HeldCase> {
 protected:
  // The two visible results of a session: the settings in force after start-up and the bytes of
  // the file after exit.
  struct Outcome {
    Settings inForce;
    QByteArray saved;
    friend bool operator==(const Outcome&, const Outcome&) = default;
  };

  // Start-up's defaults, store and apply, then the exit's save.
  Outcome StartAndExit(TFormSettings& settings) {
    store.WriteIni(GetParam().store);
    PutInForce({clGreen, clGreen, clGreen, clGreen, clGreen, false, false, lvHard, 7, 7});
    settings.SetDefaults();
    settings.LoadSettings();
    settings.ApplySettings();
    const Settings inForce = InForce();
    EXPECT_TRUE(settings.SaveSettings());
    return {inForce, store.ReadIni()};
  }

  // Everything the controls show, the "Custom..." entries' colours included.
  static QStringList Shown(TFormSettings& settings) {
    QStringList shown;
    for (TColorBox* box : {settings.EBackground, settings.EForeground, settings.EShadow,
                           settings.EHot, settings.ELine})
      shown << QString("%1 %2 %3")
                   .arg(box->currentIndex())
                   .arg(box->Selected(), 0, 16)
                   .arg(box->ColorAt(TColorBox::CustomIndex), 0, 16);
    shown << QString::number(settings.ECycleColors->isChecked())
          << QString::number(settings.ESound->isChecked())
          << QString::number(settings.ELevel->currentIndex()) << settings.EEMaxVel->text()
          << settings.EEMaxAcc->text() << QString::number(settings.EEMaxVel->isEnabled())
          << QString::number(settings.EEMaxAcc->isEnabled());
    return shown;
  }
};

// Runs the same session through a dialog without controls and through the fixture's built one, and
// compares both outcomes. Building the first one's controls afterwards must give the same
// contents, and showing both must keep them equal.
TEST_P(SettingsBeforeTheFirstShowing, HoldsWhatItsControlsWouldAndBuildsNoneOfThem) {
  TFormSettings held(*main);
  const Outcome withoutControls = StartAndExit(held);
  EXPECT_FALSE(held.ControlsBuilt());
  EXPECT_EQ(held.EBackground, nullptr);
  // Looks through all descendants, so a control created early without its pointer being set would
  // be noticed as well.
  EXPECT_TRUE(held.findChildren<QWidget*>().isEmpty());

  const Outcome withControls = StartAndExit(dialog);
  EXPECT_EQ(withoutControls.inForce, withControls.inForce);
  EXPECT_EQ(withoutControls.saved, withControls.saved);

  held.BuildControls();
  EXPECT_EQ(Shown(held), Shown(dialog));
  held.show();
  dialog.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(Shown(held), Shown(dialog));
  // TearDown hides the fixture's dialog but knows nothing of this local one.
  held.hide();
}

// Covers an empty store, colours, limits and levels beyond their ranges, and text that is no
// number: each is a case where values kept without controls could come out differently from values
// that passed through them.
INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsBeforeTheFirstShowing,
    ::testing::Values(
        HeldCase{"FirstRun", ""},
        HeldCase{"ColoursOffTheListAndOnIt",
                 "[GUI]\nBackgroundColor=1193046\nForegroundColor=255\nShadowColor=-2147483633\n"
                 "HotColor=16777215\nLineColor=7\nCycleColors=0\nSound=0\n"},
        HeldCase{"HardWithLimitsOutOfRange",
                 "[Level]\nLevel=3\nCustomVelocity=500\nCustomAcceleration=-3\n"},
        HeldCase{"CustomWithItsLimits", "[Level]\nLevel=0\nCustomVelocity=77\nCustomAcceleration=9\n"},
        HeldCase{"LevelOutsideTheList", "[Level]\nLevel=7\nCustomVelocity=45\nCustomAcceleration=3\n"},
        HeldCase{"Unreadable", "[GUI]\nBackgroundColor=abc\nSound=maybe\n[Level]\nLevel=x\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Keys, closing and placement -----------------------------------------

// Runs the dialog modally and presses `key` in it, in `target` if given,
// once it is up and active.
int ExecAndPress(TFormSettings& dialog, QWidget* target, Qt::Key key) {
  QTimer::singleShot(0, &dialog, [&dialog, target, key] {
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    if (target) target->setFocus();  // a focused button would take Enter itself
    QTest::keyClick(QApplication::focusWidget(), key);
    // A key that works has already closed the dialog by now. The result -1 is neither Accepted nor
    // Rejected, so a key without effect makes the caller's comparison fail.
    if (dialog.isVisible()) dialog.done(-1);  // never hang on a key that did nothing
  });
  return dialog.exec();
}

// The colour is changed from a timer because showing the dialog reloads its controls, which would
// undo a change made before exec(). The timer is queued ahead of the one in ExecAndPress, and the
// test relies on that order.
TEST_F(SettingsInForce, EscapeActsLikeCancel) {
  QTimer::singleShot(0, &dialog, [this] { dialog.EBackground->SetSelected(clPurple); });
  EXPECT_EQ(ExecAndPress(dialog, nullptr, Qt::Key_Escape), QDialog::Rejected);
  EXPECT_EQ(main->Color(), clBlack);
}

// The focus is put in the edit box, so Enter has to reach OK as the default button. The level and
// text are again set once the dialog is running, ahead of the key press.
TEST_F(SettingsInForce, EnterInAnEditBoxActsLikeOk) {
  QTimer::singleShot(0, &dialog, [this] {
    dialog.ELevel->setCurrentIndex(lvCustom);
    dialog.ELevelChange();
    dialog.EEMaxVel->setText("66");
  });
  EXPECT_EQ(ExecAndPress(dialog, dialog.EEMaxVel, Qt::Key_Return), QDialog::Accepted);
  EXPECT_EQ(main->FLevel, lvCustom);
  EXPECT_EQ(CustomVelocity, 66);
}

// Closing the window must yield the same result code as Cancel and leave the sound setting in
// force untouched.
TEST_F(SettingsInForce, TheCloseButtonActsLikeCancel) {
  Open();
  dialog.ESound->setChecked(false);
  EXPECT_TRUE(dialog.close());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(main->FSound);
}

TEST_F(SettingsInForce, TabMovesThroughTheControlsInOrder) {
  dialog.ELevel->setCurrentIndex(lvCustom);
  // Opening takes the level from the main window, and Tab passes over disabled widgets, so Custom
  // must be in force here for the two edit boxes to be reached.
  main->FLevel = lvCustom;  // every edit box enabled
  Open();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_EQ(QApplication::focusWidget(), dialog.BApply);
  const std::vector<QWidget*> order{
      dialog.BOK,          dialog.BCancel,  dialog.BDefault, dialog.EBackground,
      dialog.EForeground,  dialog.EShadow,  dialog.EHot,     dialog.ELine,
      dialog.ECycleColors, dialog.ESound,   dialog.ELevel,   dialog.EEMaxVel,
      dialog.EMaxVel,      dialog.EEMaxAcc, dialog.EMaxAcc,  dialog.BApply};
  // Begins with BOK because BApply already has the focus, and ends with BApply to show that the
  // order wraps round.
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
  }
}

// The first showing may be off centre by up to 40 pixels, horizontal and vertical offsets added
// together. Before the second showing both windows are moved, and the dialog must stay at (20, 30)
// and not follow the main window.
TEST_F(SettingsInForce, CentredOverTheMainWindowFirstThenKeepsItsPlace) {
  main->move(100, 80);
  main->show();
  Open();
  const QPoint mainCentre = main->geometry().center();
  EXPECT_LE((dialog.geometry().center() - mainCentre).manhattanLength(), 40);
  dialog.hide();
  dialog.move(20, 30);
  main->move(300, 200);
  Open();
  EXPECT_EQ(dialog.pos(), QPoint(20, 30));
  main->hide();
}

}  // namespace
