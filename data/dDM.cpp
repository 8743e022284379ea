/*
 * Loads the settings and three score tables at construction and writes them back together at the
 * end. That end is either the process's exit handler or the destructor; both go through SaveAtEnd,
 * whose flag lets just the first one write. Loading opens a TStore for each table, while Save
 * collects everything in a single one.
 */
#include "data/dDM.h"

#include "core/Levels.h"
#include "data/ExitSave.h"
#include "data/Store.h"
#include "data/fSettings.h"

#include <algorithm>

TDM* DM = nullptr;

namespace {

const QString SectionEasy = QStringLiteral("HiscoreEasy");
const QString SectionMedium = QStringLiteral("HiscoreMedium");
const QString SectionHard = QStringLiteral("HiscoreHard");

QString NameKey(int k) { return QStringLiteral("N%1").arg(k); }
QString ScoreKey(int k) { return QStringLiteral("S%1").arg(k); }

}  // namespace

TDM::TDM(TFormSettings& settings, TGame& game) : FSettings(settings), FGame(game) {
  DataModuleCreate();
  // Registered after loading, so the handler finds filled tables.
  SaveWhenTheProcessEnds([this] { SaveAtEnd(); });
}

TDM::~TDM() {
  // The handler captured this, so it is withdrawn before the object goes.
  SaveWhenTheProcessEnds({});
  DataModuleDestroy();
}

void TDM::DataModuleCreate() {
  FSettings.SetDefaults();
  FSettings.LoadSettings();
  // A hand-edited store may hold any limit; the game's arithmetic and the
  // settings dialog's spin fields expect them within the fields' ranges.
  CustomVelocity = std::clamp(CustomVelocity, MinCustomVelocity, MaxCustomVelocity);
  CustomAcceleration = std::clamp(CustomAcceleration, MinCustomAcceleration, MaxCustomAcceleration);
  FSettings.ApplySettings();

  FEasy = std::make_unique<THiscoreTable>();
  FMedium = std::make_unique<THiscoreTable>();
  FHard = std::make_unique<THiscoreTable>();
  HiscoresEasy = FEasy.get();
  HiscoresMedium = FMedium.get();
  HiscoresHard = FHard.get();
  LoadHiscores(SectionEasy, *FEasy);
  LoadHiscores(SectionMedium, *FMedium);
  LoadHiscores(SectionHard, *FHard);

  // -1 matches no row, so the score window highlights none.
  FGame.FHiscoreIndex = -1;
}

void TDM::DataModuleDestroy() {
  // Must precede the resets: without FEasy, Save writes nothing and still returns true.
  SaveAtEnd();
  HiscoresEasy = HiscoresMedium = HiscoresHard = nullptr;
  FEasy.reset();
  FMedium.reset();
  FHard.reset();
}

void TDM::LoadHiscores(const QString& section, THiscoreTable& table) {
  const TStore store;
  // Emptied first, so that loading again does not append ten more rows.
  table.clear();
  for (int k = 1; k <= HiscoreRows; ++k) {
    const QString name = store.ReadString(section, NameKey(k), QString::fromLatin1(DefaultHiscoreName));
    // With S3 absent or not a number, row 3 keeps its stored name and scores 11 - 3 = 8.
    const std::int32_t score = store.ReadInteger(section, ScoreKey(k), DefaultHiscoreScore(k));
    table.push_back({name.toStdString(), score});
  }
}

// One write for all four, so that a process killed while it saves leaves
// the old store or the new one, never a mix.
bool TDM::Save() {
  if (!FEasy) return true;
  TStore store;
  FSettings.WriteSettings(store);
  WriteHiscores(store, SectionEasy, *FEasy);
  WriteHiscores(store, SectionMedium, *FMedium);
  WriteHiscores(store, SectionHard, *FHard);
  return store.Save();
}

bool TDM::SaveAtEnd() {
  if (FSavedAtEnd) return true;
  // Set before saving, so a failed save is not tried a second time.
  FSavedAtEnd = true;
  return Save();
}

bool TDM::SaveHiscores(const QString& section, const THiscoreTable& table) {
  // A fresh store reads the current file, so Save keeps the other sections' keys.
  TStore store;
  WriteHiscores(store, section, table);
  return store.Save();
}

void TDM::WriteHiscores(TStore& store, const QString& section, const THiscoreTable& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Keys count from 1: table[0] goes to N1 and S1.
    const int k = static_cast<int>(i) + 1;
    store.WriteString(section, NameKey(k), QString::fromStdString(table[i].Name));
    store.WriteInteger(section, ScoreKey(k), table[i].Score);
  }
}
