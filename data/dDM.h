#pragma once
// TDM: the data module. Creating it puts the settings in force (factory
// defaults into the settings dialog, the store over them, then applied) and
// creates and loads the three high-score tables; destroying it saves the
// dialog's settings and the tables and frees the tables.
//
// The process can also end under the program: Qt's platform plugins call
// exit() when the display goes away (the compositor or the X server ended).
// The store needs no display, so that end saves as well (data/ExitSave.h),
// while the dialog still holds the settings.

#include "core/Game.h"
#include "core/Hiscores.h"

#include <QString>

#include <memory>

class TFormSettings;
class TStore;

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

  // The settings and the three tables into the store as one write, at any
  // time (a new high score is saved so at once). False when the store could
  // not be written (the error has been reported).
  bool Save();
  // The save of the program's end, once: when the display went away first
  // (the exit handler made it), the destruction that follows makes no other.
  bool SaveAtEnd();

  // Ten rows from keys N1..N10 and S1..S10 of the section, each key falling
  // back to its default ("Player", 11 - k) on its own.
  static void LoadHiscores(const QString& section, THiscoreTable& table);
  // Every row into the section; false when the store could not be written
  // (the error has been reported).
  static bool SaveHiscores(const QString& section, const THiscoreTable& table);
  static void WriteHiscores(TStore& store, const QString& section, const THiscoreTable& table);

 private:
  TFormSettings& FSettings;
  TGame& FGame;
  std::unique_ptr<THiscoreTable> FEasy, FMedium, FHard;
  bool FSavedAtEnd = false;
};

extern TDM* DM;
