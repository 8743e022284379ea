#include "data/dDM.h"

#include "core/Levels.h"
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
}

TDM::~TDM() { DataModuleDestroy(); }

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

  FGame.FHiscoreIndex = -1;
}

bool TDM::SaveAll() {
  return FSettings.SaveSettings() && SaveHiscores(SectionEasy, *FEasy) && SaveHiscores(SectionMedium, *FMedium) &&
         SaveHiscores(SectionHard, *FHard);
}

void TDM::DataModuleDestroy() {
  SaveAll();
  HiscoresEasy = HiscoresMedium = HiscoresHard = nullptr;
  FEasy.reset();
  FMedium.reset();
  FHard.reset();
}

void TDM::LoadHiscores(const QString& section, THiscoreTable& table) {
  const TStore store;
  table.clear();
  for (int k = 1; k <= HiscoreRows; ++k) {
    const QString name = store.ReadString(section, NameKey(k), QString::fromLatin1(DefaultHiscoreName));
    const std::int32_t score = store.ReadInteger(section, ScoreKey(k), DefaultHiscoreScore(k));
    table.push_back({name.toStdString(), score});
  }
}

bool TDM::SaveHiscores(const QString& section, const THiscoreTable& table) {
  TStore store;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    store.WriteString(section, NameKey(k), QString::fromStdString(table[i].Name));
    store.WriteInteger(section, ScoreKey(k), table[i].Score);
  }
  return store.Save();
}
