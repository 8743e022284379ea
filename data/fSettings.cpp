/*
 * Moves the game's colours, sound and difficulty between three places: the store, the main window
 * with the global Custom limits, and the dialog's controls. The transfers go through a THeld: Held
 * takes a snapshot and Hold puts a changed one back, so they work alike before and after the
 * controls exist. At start-up LoadSettings has to come before ApplySettings, or the game would get
 * the initial values of THeld. While the dialog is open, edits stay in the controls until Apply or
 * OK hands them to the game.
 */
#include "data/fSettings.h"

#include "core/Levels.h"
#include "data/Store.h"
#include "desktop/Placement.h"
#include "paint/Colors.h"
#include "ui/fMain.h"
#include "widgets/ColorBox.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <array>

TFormSettings* FormSettings = nullptr;

namespace {

// Factory defaults, shared by the Default button and the store's reads.
constexpr TColor DefaultBackgroundColor = clBlack;
constexpr TColor DefaultForegroundColor = clYellow;
constexpr TColor DefaultShadowColor = clWhite;
constexpr TColor DefaultHotColor = clRed;
constexpr TColor DefaultLineColor = clBlue;
constexpr bool DefaultCycleColors = true;
constexpr bool DefaultSound = true;
constexpr TLevel DefaultLevel = lvMedium;

// The combo box index is cast straight to TLevel, so the names must stand in the order of its
// values. QT_TRANSLATE_NOOP only marks them for the catalogue; tr() translates them when the list
// is filled.
constexpr const char* LevelNames[] = {QT_TRANSLATE_NOOP("TFormSettings", "Custom"),
                                      QT_TRANSLATE_NOOP("TFormSettings", "Easy"),
                                      QT_TRANSLATE_NOOP("TFormSettings", "Medium"),
                                      QT_TRANSLATE_NOOP("TFormSettings", "Hard")};

// The spin fields keep their positions within these.
std::int32_t VelocityField(std::int32_t position) {
  return std::clamp(position, MinCustomVelocity, MaxCustomVelocity);
}
std::int32_t AccelerationField(std::int32_t position) {
  return std::clamp(position, MinCustomAcceleration, MaxCustomAcceleration);
}

const QString GUISection = QStringLiteral("GUI");
const QString LevelSection = QStringLiteral("Level");

QLabel* NewLabel(const QString& caption, QWidget* parent, int left, int top) {
  auto* label = new QLabel(caption, parent);
  label->move(left, top);
  // No layout manages these labels, so each is sized to its caption; a longer translation could
  // otherwise be cut off.
  label->adjustSize();
  return label;
}

// The label names the control for assistive tools (and the spin buttons of
// an edit box go by the edit box's name).
void Label(QLabel* label, QWidget* control) { label->setBuddy(control); }

TColorBox* NewColorBox(QWidget* parent, int left, int top) {
  auto* box = new TColorBox(parent);
  box->setGeometry(left, top, 145, 22);
  return box;
}

QCheckBox* NewCheckBox(const QString& caption, QWidget* parent, int left, int top) {
  auto* box = new QCheckBox(caption, parent);
  box->setGeometry(left, top, 97, 17);
  return box;
}

QPushButton* NewButton(const QString& caption, QWidget* parent, int left) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(left, 273, 75, 25);
  return button;
}

// An edit box with its spin buttons directly to its right.
TUpDown* NewSpinField(QLineEdit*& edit, QWidget* parent, int left, std::int16_t min,
                      std::int16_t max) {
  edit = new QLineEdit(parent);
  edit->setGeometry(left, 40, 73, 21);
  auto* spin = new TUpDown(parent);
  // A field is 73 + 11 = 84 pixels wide in all: the one at left 120 ends at 204, 20 pixels before
  // the next at 224.
  spin->setGeometry(left + 73, 40, 11, 21);
  spin->SetRange(min, max);
  spin->SetAssociate(edit);
  return spin;
}

std::array<TKvLabel*, 6> Captions(const TFormMain& main) {
  return {main.LScore, main.LState, main.LAbout, main.LHelp, main.LMinimize, main.LExit};
}

}  // namespace

TFormSettings::TFormSettings(TFormMain& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      FMain(main) {
  setWindowTitle(tr("Settings"));
  setFixedSize(ClientWidth, ClientHeight);
  QFont font(QStringLiteral("Liberation Sans"));
  // Pixels rather than points, because the controls sit at fixed pixel positions and the text must
  // keep to them whatever the screen's resolution. The controls, made later as children, inherit
  // this font.
  font.setPixelSize(11);
  setFont(font);
  QPalette face = palette();
  face.setColor(QPalette::Window, ToQColor(clBtnFace));
  setPalette(face);
}

void TFormSettings::BuildControls() {
  if (FBuilt) return;
  CreateUserInterfaceGroup();
  CreateDifficultyGroup();
  CreateButtons();
  SetTabOrder();
  // Set before Hold, which would otherwise only copy FHeld onto itself and leave the new controls
  // at their own initial values. The flag also makes later showings return at the top, so the
  // controls are made once.
  FBuilt = true;
  Hold(FHeld);  // every control takes its value from what the dialog held
}

void TFormSettings::setVisible(bool visible) {
  // Built before QDialog shows the window, so that the load in showEvent already reaches real
  // controls. Hiding a dialog that was never shown builds nothing.
  if (visible) BuildControls();
  QDialog::setVisible(visible);
}

TFormSettings::THeld TFormSettings::Held() {
  if (!FBuilt) return FHeld;
  // The values follow the order of THeld's fields; a field added there needs its place here and in
  // Hold. isEnabledTo(this) leaves the dialog's own state out, so a disabled dialog does not make
  // the limits look locked.
  return {EBackground->Selected(),
          EForeground->Selected(),
          EShadow->Selected(),
          EHot->Selected(),
          ELine->Selected(),
          ECycleColors->isChecked(),
          ESound->isChecked(),
          ELevel->currentIndex(),
          EMaxVel->Position(),
          EMaxAcc->Position(),
          EEMaxVel->isEnabledTo(this)};
}

void TFormSettings::Hold(const THeld& held) {
  if (!FBuilt) {
    FHeld = held;
    return;
  }
  // A box showing "Custom..." with a listed colour keeps showing it.
  const auto select = [](TColorBox* box, TColor color) {
    if (box->Selected() != color) box->SetSelected(color);
  };
  select(EBackground, held.Background);
  select(EForeground, held.Foreground);
  select(EShadow, held.Shadow);
  select(EHot, held.Hot);
  select(ELine, held.Line);
  ECycleColors->setChecked(held.CycleColors);
  ESound->setChecked(held.Sound);
  ELevel->setCurrentIndex(held.Level);
  EMaxVel->SetPosition(held.MaxVelocity);
  EMaxAcc->SetPosition(held.MaxAcceleration);
  EEMaxVel->setEnabled(held.LimitsEditable);
  EEMaxAcc->setEnabled(held.LimitsEditable);
}

void TFormSettings::CreateUserInterfaceGroup() {
  GroupBox1 = new QGroupBox(tr("User interface"), this);
  GroupBox1->setGeometry(8, 4, 409, 177);
  Label1 = NewLabel(tr("Background color"), GroupBox1, 16, 24);
  EBackground = NewColorBox(GroupBox1, 16, 40);
  Label2 = NewLabel(tr("Foreground color"), GroupBox1, 208, 24);
  EForeground = NewColorBox(GroupBox1, 208, 40);
  Label3 = NewLabel(tr("Shadow color"), GroupBox1, 16, 72);
  EShadow = NewColorBox(GroupBox1, 16, 88);
  Label4 = NewLabel(tr("Hot color"), GroupBox1, 208, 72);
  EHot = NewColorBox(GroupBox1, 208, 88);
  Label5 = NewLabel(tr("Line color"), GroupBox1, 16, 120);
  ELine = NewColorBox(GroupBox1, 16, 136);
  Label(Label1, EBackground);
  Label(Label2, EForeground);
  Label(Label3, EShadow);
  Label(Label4, EHot);
  Label(Label5, ELine);
  ECycleColors = NewCheckBox(tr("Cycle colors"), GroupBox1, 208, 120);
  ESound = NewCheckBox(tr("Sound"), GroupBox1, 208, 144);
}

void TFormSettings::CreateDifficultyGroup() {
  GroupBox2 = new QGroupBox(tr("Difficulty"), this);
  GroupBox2->setGeometry(8, 188, 409, 73);
  Label6 = NewLabel(tr("Level"), GroupBox2, 16, 24);
  ELevel = new QComboBox(GroupBox2);
  ELevel->setGeometry(16, 40, 85, 21);
  for (const char* name : LevelNames) ELevel->addItem(tr(name));
  // activated comes only from the user's choice, not from setCurrentIndex, so Hold can set the
  // level without ELevelChange stepping in. LoadSettings relies on this: it holds the Custom
  // limits whatever level is selected.
  connect(ELevel, &QComboBox::activated, this, &TFormSettings::ELevelChange);
  Label7 = NewLabel(tr("Max velocity"), GroupBox2, 120, 24);
  EMaxVel = NewSpinField(EEMaxVel, GroupBox2, 120, MinCustomVelocity, MaxCustomVelocity);
  Label8 = NewLabel(tr("Max acceleration"), GroupBox2, 224, 24);
  EMaxAcc = NewSpinField(EEMaxAcc, GroupBox2, 224, MinCustomAcceleration, MaxCustomAcceleration);
  Label(Label6, ELevel);
  Label(Label7, EEMaxVel);
  Label(Label8, EEMaxAcc);
}

void TFormSettings::CreateButtons() {
  BDefault = NewButton(tr("Default"), this, 8);
  BApply = NewButton(tr("Apply"), this, 167);
  BOK = NewButton(tr("OK"), this, 255);
  BCancel = NewButton(tr("Cancel"), this, 343);
  BOK->setDefault(true);
  connect(BDefault, &QPushButton::clicked, this, &TFormSettings::BDefaultClick);
  connect(BApply, &QPushButton::clicked, this, &TFormSettings::BApplyClick);
  connect(BOK, &QPushButton::clicked, this, &TFormSettings::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSettings::SetTabOrder() {
  const std::array<QWidget*, 17> order{
      BApply,       BOK,    BCancel, BDefault, EBackground, EForeground, EShadow, EHot,  ELine,
      ECycleColors, ESound, ELevel,  EEMaxVel, EMaxVel,     EEMaxAcc,    EMaxAcc, BApply};
  // Seventeen entries make sixteen pairs: i runs from 0 to 15, and the last pair leads from
  // EMaxAcc back to BApply. Every control must exist by now, so BuildControls calls this last of
  // the four steps.
  for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
  BApply->setFocus();
}

void TFormSettings::showEvent(QShowEvent* event) {
  // Centred over the main window the first time; later showings keep the place.
  if (!event->spontaneous() && !FPlaced) {
    CenterOver(this, &FMain, KeepTopRight);
    FPlaced = true;
  }
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example when a minimised window is
  // restored. Reloading then would throw away edits not yet applied, so only showings by the
  // program load the game's settings.
  if (!event->spontaneous()) FormShow();
}

void TFormSettings::FormShow() { LoadFromGame(); }

void TFormSettings::BApplyClick() { ApplySettings(); }

void TFormSettings::BOKClick() {
  ApplySettings();
  accept();
}

// Only the controls change; the game keeps its settings until Apply or OK.
void TFormSettings::BDefaultClick() { SetDefaults(); }

// The round trip through Held keeps the other edits, such as colours not yet applied, while both
// limits are replaced by those of the chosen level. Picking the same level again does so too,
// because activated is emitted even when the index stays the same.
void TFormSettings::ELevelChange() {
  THeld held = Held();
  ShowLimitsOf(held);
  Hold(held);
}

// Takes the level from held, so callers set that first. The limits are clamped as the spin fields
// would do it, which keeps a snapshot taken before the controls exist equal to one read from them.
void TFormSettings::ShowLimitsOf(THeld& held) {
  held.LimitsEditable = held.Level == lvCustom;
  const TLevelLimits limits = GetLevelLimits(static_cast<TLevel>(held.Level));
  held.MaxVelocity = VelocityField(limits.MaxVelocity);
  held.MaxAcceleration = AccelerationField(limits.MaxAcceleration);
}

// The list has four names, so 0 to 3 pass, while a stored 4 or -2 becomes -1, for which the combo
// box shows no selection.
void TFormSettings::SelectLevel(THeld& held, int level) {
  held.Level = level >= 0 && level < std::ssize(LevelNames) ? level : -1;
}

void TFormSettings::ApplySettings() {
  const THeld held = Held();
  FMain.SetColor(held.Background);
  for (TKvLabel* caption : Captions(FMain)) caption->SetFontColor(held.Foreground);
  FMain.SetShape1PenColor(held.Foreground);
  for (TKvLabel* caption : Captions(FMain)) caption->SetShadowColor(held.Shadow);
  for (TKvLabel* caption : Captions(FMain)) caption->SetHotColor(held.Hot);
  FMain.FLineColor = held.Line;
  FMain.FCycleColors = held.CycleColors;
  FMain.FSound = held.Sound;
  FMain.FLevel = static_cast<TLevel>(held.Level);
  // Under another level the fields can show that level's limits. Writing those would replace the
  // player's own Custom limits, so the two globals change only under Custom.
  if (FMain.FLevel == lvCustom) {
    CustomVelocity = held.MaxVelocity;
    CustomAcceleration = held.MaxAcceleration;
  }
}

void TFormSettings::LoadFromGame() {
  THeld held = Held();
  held.Background = FMain.Color();
  // One label is enough to read from, because ApplySettings gives all six the same three colours.
  held.Foreground = FMain.LScore->FontColor();
  held.Shadow = FMain.LScore->ShadowColor();
  held.Hot = FMain.LScore->HotColor();
  held.Line = FMain.FLineColor;
  held.CycleColors = FMain.FCycleColors;
  held.Sound = FMain.FSound;
  SelectLevel(held, FMain.FLevel);
  ShowLimitsOf(held);
  Hold(held);
}

void TFormSettings::SetDefaults() {
  THeld held = Held();
  held.Background = DefaultBackgroundColor;
  held.Foreground = DefaultForegroundColor;
  held.Shadow = DefaultShadowColor;
  held.Hot = DefaultHotColor;
  held.Line = DefaultLineColor;
  held.CycleColors = DefaultCycleColors;
  SelectLevel(held, DefaultLevel);
  ShowLimitsOf(held);
  held.Sound = DefaultSound;
  Hold(held);
}

void TFormSettings::LoadSettings() {
  TStore store;
  THeld held = Held();
  held.Background =
      store.ReadInteger(GUISection, QStringLiteral("BackgroundColor"), DefaultBackgroundColor);
  held.Foreground =
      store.ReadInteger(GUISection, QStringLiteral("ForegroundColor"), DefaultForegroundColor);
  held.Shadow = store.ReadInteger(GUISection, QStringLiteral("ShadowColor"), DefaultShadowColor);
  held.Hot = store.ReadInteger(GUISection, QStringLiteral("HotColor"), DefaultHotColor);
  held.Line = store.ReadInteger(GUISection, QStringLiteral("LineColor"), DefaultLineColor);
  held.CycleColors = store.ReadBool(GUISection, QStringLiteral("CycleColors"), DefaultCycleColors);
  held.Sound = store.ReadBool(GUISection, QStringLiteral("Sound"), DefaultSound);
  SelectLevel(held, store.ReadInteger(LevelSection, QStringLiteral("Level"), DefaultLevel));
  // The spin fields bring stored limits into their ranges.
  held.MaxVelocity = VelocityField(
      store.ReadInteger(LevelSection, QStringLiteral("CustomVelocity"), DefaultCustomVelocity));
  held.MaxAcceleration = AccelerationField(store.ReadInteger(
      LevelSection, QStringLiteral("CustomAcceleration"), DefaultCustomAcceleration));
  Hold(held);
  // The Custom limits go into force at once, also under Easy, Medium or Hard, where ApplySettings
  // would pass them over; WriteSettings later stores them from these globals.
  CustomVelocity = held.MaxVelocity;
  CustomAcceleration = held.MaxAcceleration;
}

bool TFormSettings::SaveSettings() {
  TStore store;
  WriteSettings(store);
  return store.Save();
}

void TFormSettings::WriteSettings(TStore& store) {
  const THeld held = Held();
  store.WriteInteger(GUISection, QStringLiteral("BackgroundColor"), held.Background);
  store.WriteInteger(GUISection, QStringLiteral("ForegroundColor"), held.Foreground);
  store.WriteInteger(GUISection, QStringLiteral("ShadowColor"), held.Shadow);
  store.WriteInteger(GUISection, QStringLiteral("HotColor"), held.Hot);
  store.WriteInteger(GUISection, QStringLiteral("LineColor"), held.Line);
  store.WriteBool(GUISection, QStringLiteral("CycleColors"), held.CycleColors);
  store.WriteBool(GUISection, QStringLiteral("Sound"), held.Sound);
  store.WriteInteger(LevelSection, QStringLiteral("Level"), held.Level);
  // Taken from the globals and not from held, whose limits follow the selected level: under Hard
  // they would overwrite the player's Custom limits with those of Hard.
  store.WriteInteger(LevelSection, QStringLiteral("CustomVelocity"), CustomVelocity);
  store.WriteInteger(LevelSection, QStringLiteral("CustomAcceleration"), CustomAcceleration);
}
