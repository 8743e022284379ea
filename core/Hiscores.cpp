/*
 * Keeps one table pointer per fixed level and runs the entry of a finished game's score: choose
 * the table, rank, ask for the name, insert, show. Each step can end the entry early, and the
 * table changes only after the name is confirmed.
 */
#include "core/Hiscores.h"

THiscoreTable* HiscoresEasy = nullptr;
THiscoreTable* HiscoresMedium = nullptr;
THiscoreTable* HiscoresHard = nullptr;

THiscoreTable* HiscoreTableOf(TLevel level) {
  switch (level) {
    case lvEasy: return HiscoresEasy;
    case lvMedium: return HiscoresMedium;
    case lvHard: return HiscoresHard;
    default: return nullptr;
  }
}

std::int32_t HiscoreRank(const THiscoreTable& table, std::int32_t score) {
  // With stored scores 10 down to 1, a new 5 passes 1 to 4, stops at the stored 5 in row 5 and
  // gets row 6.
  auto i = static_cast<std::int32_t>(table.size()) - 1;
  while (i >= 0 && score > table[static_cast<std::size_t>(i)].Score) --i;
  return i + 1;
}

void InsertHiscore(THiscoreTable& table, const std::string& name, std::int32_t score,
                   std::int32_t row) {
  if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return;
  table.insert(table.begin() + row, THiscoreEntry{name, score});
  table.pop_back();
}

void RunHiscoreEntry(TLevel level, std::int32_t score, std::int32_t& hiscoreIndex,
                     std::string& playerName, THiscoreEntryHost& host) {
  THiscoreTable* table = HiscoreTableOf(level);
  if (!table) return;
  host.SelectTable(table);
  THiscoreTable* current = host.CurrentTable();
  if (!current) return;
  hiscoreIndex = HiscoreRank(*current, score);
  if (hiscoreIndex > HiscoreRows - 1) return;
  if (playerName.empty()) playerName = DefaultPlayerName;
  // The prompt edits a copy, so cancelling discards what was typed.
  std::string name = playerName;
  if (!host.AskName(name)) {
    hiscoreIndex = -1;
    return;
  }
  playerName = name;
  InsertHiscore(*current, playerName, score, hiscoreIndex);
  host.ShowHiscores();
}
