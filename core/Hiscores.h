#pragma once
// High-score tables: ten rows of name and score per fixed level, and the
// entry that ranks a finished game, asks for a name and inserts it.

#include "core/Types.h"

#include <cstdint>
#include <string>
#include <vector>

struct THiscoreEntry {
  std::string Name;  // UTF-8, stored and shown exactly as entered
  std::int32_t Score = 0;
  friend bool operator==(const THiscoreEntry&, const THiscoreEntry&) = default;
};

// Row 0 is the best. A loaded table holds exactly HiscoreRows entries.
using THiscoreTable = std::vector<THiscoreEntry>;

constexpr int HiscoreRows = 10;
constexpr const char* DefaultHiscoreName = "Player";
constexpr const char* DefaultPlayerName = "Yet another Hero";
constexpr int MaxPlayerNameLength = 255;

// Score that a missing key "S<k>" gives, k = 1..10.
constexpr std::int32_t DefaultHiscoreScore(int k) { return 11 - k; }

// The three program-wide tables; created, loaded, saved and freed by the data module.
extern THiscoreTable* HiscoresEasy;
extern THiscoreTable* HiscoresMedium;
extern THiscoreTable* HiscoresHard;

// The table of a fixed level, nullptr for Custom and any other value.
THiscoreTable* HiscoreTableOf(TLevel level);

// Scans from the last row up; a score equal to a stored one ranks below it.
// Returns 0..count; count means no place.
std::int32_t HiscoreRank(const THiscoreTable& table, std::int32_t score);

// Inserts at row (0..count-1) and drops the last row.
void InsertHiscore(THiscoreTable& table, const std::string& name, std::int32_t score,
                   std::int32_t row);

// What the high-score entry needs from the windows.
class THiscoreEntryHost {
 public:
  virtual ~THiscoreEntryHost() = default;
  virtual void SelectTable(THiscoreTable* table) = 0;  // high-score window's current table
  virtual THiscoreTable* CurrentTable() = 0;
  virtual bool AskName(std::string& name) = 0;  // "Congratulations" prompt; false on Cancel
  virtual void ShowHiscores() = 0;              // modal high-score window
};

// The last steps of ending a game on a fixed level: selects the level's table,
// ranks the score, prompts and inserts. Writes hiscoreIndex and playerName.
// After a cancelled prompt hiscoreIndex is -1, so nothing is highlighted.
void RunHiscoreEntry(TLevel level, std::int32_t score, std::int32_t& hiscoreIndex,
                     std::string& playerName, THiscoreEntryHost& host);
