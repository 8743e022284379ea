#pragma once
// TDM: the data module. Creating it puts the settings in force (factory
// defaults into the settings dialog, the store over them, then applied) and
// creates and loads the three high-score tables; destroying it saves the
// dialog's settings and the tables and frees the tables.

#include "core/Game.h"
#include "core/Hiscores.h"

#include <QString>

#include <memory>

class TFormSettings;

class TDM {
 public:
  // The dialog and the game must outlive the data module: its destruction
  // saves from the dialog's controls.
  TDM(TFormSettings& settings, TGame& game);
  ~TDM();
  TDM(const TDM&) = delete;
  TDM& operator=(const TDM&) = delete;

  void DataModuleCreate();
  void DataModuleDestroy();

  // The whole save of the end of the program, at any time: the dialog's
  // settings, then the three tables. It stops at the first step that fails;
  // that step has reported why. False then.
  bool SaveAll();

  // Ten rows from keys N1..N10 and S1..S10 of the section, each key falling
  // back to its default ("Player", 11 - k) on its own.
  static void LoadHiscores(const QString& section, THiscoreTable& table);
  // Every row into the section; false when the store could not be written
  // (the error has been reported).
  static bool SaveHiscores(const QString& section, const THiscoreTable& table);

 private:
  TFormSettings& FSettings;
  TGame& FGame;
  std::unique_ptr<THiscoreTable> FEasy, FMedium, FHard;
};

extern TDM* DM;
