// Ranking and inserting in a table of ten, and the entry after a game.

#include "core/Hiscores.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

// Checks how a score finds its row, how a row is inserted, and how RunHiscoreEntry joins the two
// with a prompt for the name. The starting tables hold the scores 10 down to 1, so a score's
// expected row can be worked out by hand. RunHiscoreEntry reaches its tables through global
// pointers, which the tests aim at local tables and clear again, and talks to the player through a
// host that is faked here.
THiscoreTable FreshTable() {
  THiscoreTable table;
  for (int k = 1; k <= HiscoreRows; ++k) table.push_back({DefaultHiscoreName, DefaultHiscoreScore(k)});
  return table;
}

std::vector<std::int32_t> Scores(const THiscoreTable& table) {
  std::vector<std::int32_t> scores;
  for (const auto& e : table) scores.push_back(e.Score);
  return scores;
}

// The scan goes up from the last row and stops at the first score that is not lower; the rank is
// the row below it. A 5 stops at row 5 and gets 6, while a 1 stops at row 9 and gets 10, which
// means no place.
TEST(HiscoreRank, ScansFromTheBottomAndRanksBelowEqualScores) {
  struct Case {
    std::int32_t score, row;
  };
  const THiscoreTable fresh = FreshTable();
  for (const Case c : {Case{1, 10}, Case{0, 10}, Case{-5, 10}, Case{2, 9}, Case{5, 6},
                       Case{10, 1}, Case{11, 0}, Case{INT32_MAX, 0}}) {
    EXPECT_EQ(HiscoreRank(fresh, c.score), c.row) << "score " << c.score;
  }
  EXPECT_EQ(HiscoreRank(THiscoreTable{}, 5), 0);
}

// The scan does not look past the row that stops it: 500 gets row 4 although rows 0 to 2 hold only
// 10, 9 and 8.
TEST(HiscoreRank, AnUnorderedTableIsRankedInItsStoredOrder) {
  THiscoreTable table = FreshTable();
  table[3].Score = 1000;  // stops the scan at row 3 for anything up to 1000
  EXPECT_EQ(HiscoreRank(table, 500), 4);
  EXPECT_EQ(HiscoreRank(table, 1001), 0);
}

// The rows from the given one move down and the last falls out, so the size stays ten. Ann's 2 at
// row 9 replaces the 1; Bob at row 0 then pushes Ann out.
TEST(InsertHiscore, InsertsAndDropsTheLastRow) {
  THiscoreTable table = FreshTable();
  InsertHiscore(table, "Ann", 2, 9);
  EXPECT_THAT(Scores(table), ElementsAre(10, 9, 8, 7, 6, 5, 4, 3, 2, 2));
  EXPECT_EQ(table[9].Name, "Ann");
  InsertHiscore(table, "Bob", 99, 0);
  EXPECT_THAT(Scores(table), ElementsAre(99, 10, 9, 8, 7, 6, 5, 4, 3, 2));
  EXPECT_EQ(table.size(), 10u);
}

// Row 10 is what HiscoreRank returns when a score has no place, so passing it on must do no harm.
TEST(InsertHiscore, IgnoresARowOutsideTheTable) {
  THiscoreTable table = FreshTable();
  InsertHiscore(table, "X", 1, 10);
  InsertHiscore(table, "X", 1, -1);
  EXPECT_EQ(table, FreshTable());
}

class FakeEntryHost : public THiscoreEntryHost {
 public:
  THiscoreTable* Current = nullptr;
  bool Accept = true;
  std::string Typed;        // replaces the offered name when not empty
  bool ClearName = false;   // the player empties the field
  std::vector<std::string> Calls;
  std::vector<std::string> Offered;

  void SelectTable(THiscoreTable* table) override {
    Current = table;
    Calls.push_back("select");
  }
  THiscoreTable* CurrentTable() override { return Current; }
  // Records the offered name before changing it. The name is edited in place even when the answer
  // is a refusal, so the caller has to discard it itself.
  bool AskName(std::string& name) override {
    Offered.push_back(name);
    Calls.push_back("ask");
    if (ClearName) name.clear();
    else if (!Typed.empty()) name = Typed;
    return Accept;
  }
  void ShowHiscores() override { Calls.push_back("show"); }
};

class HiscoreEntry : public ::testing::Test {
 protected:
  THiscoreTable Easy = FreshTable(), Medium = FreshTable(), Hard = FreshTable();
  FakeEntryHost Host;
  std::int32_t Index = -1;
  std::string Name;

  void SetUp() override {
    HiscoresEasy = &Easy;
    HiscoresMedium = &Medium;
    HiscoresHard = &Hard;
    Host.Current = &Easy;
  }
  // The tables die with the fixture, so the global pointers must not outlive them.
  void TearDown() override { HiscoresEasy = HiscoresMedium = HiscoresHard = nullptr; }
};

// The old 5 keeps row 5 and the new one goes below it, to row 6. An empty remembered name makes
// the prompt offer the default.
TEST_F(HiscoreEntry, APlacedScoreIsPromptedInsertedAndShown) {
  RunHiscoreEntry(lvMedium, 5, Index, Name, Host);
  EXPECT_THAT(Host.Calls, ElementsAre("select", "ask", "show"));
  EXPECT_EQ(Host.Current, &Medium);
  EXPECT_THAT(Host.Offered, ElementsAre("Yet another Hero"));
  EXPECT_EQ(Index, 6);
  EXPECT_EQ(Medium[6], (THiscoreEntry{"Yet another Hero", 5}));
  EXPECT_EQ(Medium[5].Score, 5);
  EXPECT_EQ(Easy, FreshTable());
}

// Index becomes 10, a row outside the table, so it points at no entry.
TEST_F(HiscoreEntry, NoPlaceSelectsTheTableButAsksNothing) {
  RunHiscoreEntry(lvHard, 1, Index, Name, Host);
  EXPECT_THAT(Host.Calls, ElementsAre("select"));
  EXPECT_EQ(Host.Current, &Hard);
  EXPECT_EQ(Index, 10);
  EXPECT_EQ(Hard, FreshTable());
}

TEST_F(HiscoreEntry, CustomAndUnknownLevelsChangeNothing) {
  for (std::int32_t level : {0, -1, 4}) {
    RunHiscoreEntry(static_cast<TLevel>(level), 1000, Index, Name, Host);
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_EQ(Index, -1);
    EXPECT_EQ(Host.Current, &Easy);
  }
}

// The host writes "Zed" and then refuses. The remembered name keeps the default that was offered,
// and Index goes back to -1 although the score had ranked at row 0.
TEST_F(HiscoreEntry, CancelLeavesTableAndNameAndHighlightsNothing) {
  Host.Accept = false;
  Host.Typed = "Zed";
  RunHiscoreEntry(lvEasy, 50, Index, Name, Host);
  EXPECT_THAT(Host.Calls, ElementsAre("select", "ask"));
  EXPECT_EQ(Easy, FreshTable());
  EXPECT_EQ(Name, "Yet another Hero");
  EXPECT_EQ(Index, -1);
}

TEST_F(HiscoreEntry, TheNextPromptOffersTheLastAcceptedNameOnAnyLevel) {
  // Outer spaces and punctuation must come through unchanged, without trimming or escaping.
  Host.Typed = "  Ann [x]=;\\ ";
  RunHiscoreEntry(lvEasy, 50, Index, Name, Host);
  Host.Typed.clear();
  RunHiscoreEntry(lvHard, 60, Index, Name, Host);
  EXPECT_THAT(Host.Offered, ElementsAre("Yet another Hero", "  Ann [x]=;\\ "));
  EXPECT_EQ(Hard[0].Name, "  Ann [x]=;\\ ");
}

TEST_F(HiscoreEntry, AnEmptyNameIsInsertedAndTheDefaultOfferedAgain) {
  Host.ClearName = true;
  RunHiscoreEntry(lvEasy, 50, Index, Name, Host);
  EXPECT_EQ(Easy[0].Name, "");
  Host.ClearName = false;
  RunHiscoreEntry(lvEasy, 60, Index, Name, Host);
  EXPECT_EQ(Host.Offered.back(), "Yet another Hero");
}

TEST(HiscoreTableOf, MapsTheFixedLevels) {
  THiscoreTable e, m, h;
  HiscoresEasy = &e;
  HiscoresMedium = &m;
  HiscoresHard = &h;
  EXPECT_EQ(HiscoreTableOf(lvEasy), &e);
  EXPECT_EQ(HiscoreTableOf(lvMedium), &m);
  EXPECT_EQ(HiscoreTableOf(lvHard), &h);
  EXPECT_EQ(HiscoreTableOf(lvCustom), nullptr);
  EXPECT_EQ(HiscoreTableOf(static_cast<TLevel>(7)), nullptr);
  // The tables are locals of this test, so the globals are cleared before they go.
  HiscoresEasy = HiscoresMedium = HiscoresHard = nullptr;
}

}  // namespace
