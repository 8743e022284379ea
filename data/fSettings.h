#pragma once
// TFormSettings: the settings dialog. Its controls carry the settings between
// the store and the game: start-up loads the store into them and applies them,
// each opening loads the settings in force into them, and shutdown stores
// what they hold (the Custom limits excepted, which are stored from force).
//
// The controls are built at the dialog's first showing. Until then the
// dialog holds their values itself, exactly as the controls would, so the
// game's start-up never waits for widgets nobody sees yet.

#include "core/Levels.h"
#include "core/Types.h"

#include <QDialog>

class TStore;

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TColorBox;
class TFormMain;
class TUpDown;

class TFormSettings : public QDialog {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 426;
  static constexpr int ClientHeight = 308;

  // The main window whose settings the dialog shows and applies; it
  // outlives the dialog.
  explicit TFormSettings(TFormMain& main, QWidget* parent = nullptr);

  // Builds the controls, holding what the dialog held; the first showing
  // does it. The components below are null until then.
  void BuildControls();
  bool ControlsBuilt() const { return FBuilt; }
  void setVisible(bool visible) override;

  // Components.
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  TColorBox* EBackground = nullptr;
  TColorBox* EForeground = nullptr;
  TColorBox* EShadow = nullptr;
  TColorBox* EHot = nullptr;
  TColorBox* ELine = nullptr;
  QCheckBox* ECycleColors = nullptr;
  QCheckBox* ESound = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QComboBox* ELevel = nullptr;
  QLineEdit* EEMaxVel = nullptr;
  TUpDown* EMaxVel = nullptr;
  QLineEdit* EEMaxAcc = nullptr;
  TUpDown* EMaxAcc = nullptr;
  QPushButton* BDefault = nullptr;
  QPushButton* BApply = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

  // Event handlers.
  void FormShow();
  void BApplyClick();
  void BOKClick();
  void BDefaultClick();
  void ELevelChange();

  // The controls into the settings in force, and back.
  void ApplySettings();
  void LoadFromGame();

  // Factory defaults into the controls; the Custom limits are left alone.
  void SetDefaults();
  // The store into the controls and the Custom limits.
  void LoadSettings();
  // The controls and the Custom limits in force into the store; false when
  // the store could not be written.
  bool SaveSettings();
  // The same writes into a store that the caller saves.
  void WriteSettings(TStore& store);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateUserInterfaceGroup();
  void CreateDifficultyGroup();
  void CreateButtons();
  void SetTabOrder();

  // What the controls hold, with the Custom limits as the spin fields show them.
  struct THeld {
    TColor Background = clBlack, Foreground = clBlack, Shadow = clBlack, Hot = clBlack,
           Line = clBlack;
    bool CycleColors = false;
    bool Sound = true;
    int Level = lvCustom;  // the list's index; -1 when none is selected
    std::int32_t MaxVelocity = MinCustomVelocity;
    std::int32_t MaxAcceleration = MinCustomAcceleration;
    bool LimitsEditable = true;
  };
  THeld Held();
  void Hold(const THeld& held);
  static void SelectLevel(THeld& held, int level);  // none selected when not in the list
  static void ShowLimitsOf(THeld& held);            // the selected level's, editable for Custom

  TFormMain& FMain;
  bool FBuilt = false;
  THeld FHeld;  // while the controls are not built
  bool FPlaced = false;
};

extern TFormSettings* FormSettings;
