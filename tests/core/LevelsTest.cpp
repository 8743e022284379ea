/*
 * Checks which velocity and acceleration limits belong to each level, and that every number
 * outside the three fixed levels takes the adjustable custom limits.
 */
#include "core/Levels.h"

#include <gtest/gtest.h>

namespace {

struct LevelCase {
  std::int32_t level;
  TLevelLimits limits;
  friend std::ostream& operator<<(std::ostream& os, const LevelCase& c) {
    return os << "level " << c.level;
  }
};

class LevelLimits : public ::testing::TestWithParam<LevelCase> {
 protected:
  // 41 and 7 differ from the defaults and from the fixed rows, so a match proves that the globals
  // were read.
  void SetUp() override {
    CustomVelocity = 41;
    CustomAcceleration = 7;
  }
  // The globals outlive the test, and the check of the default 30 and 5 depends on them being put
  // back.
  void TearDown() override {
    CustomVelocity = DefaultCustomVelocity;
    CustomAcceleration = DefaultCustomAcceleration;
  }
};

TEST_P(LevelLimits, FollowTheTable) {
  EXPECT_EQ(GetLevelLimits(static_cast<TLevel>(GetParam().level)), GetParam().limits);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelLimits,
                         ::testing::Values(LevelCase{1, {14, 4}}, LevelCase{2, {18, 6}},
                                           LevelCase{3, {22, 8}}, LevelCase{0, {41, 7}},
                                           LevelCase{-1, {41, 7}}, LevelCase{4, {41, 7}},
                                           LevelCase{INT32_MIN, {41, 7}}));

TEST(LevelLimitsDefaults, CustomStartsAt30And5) {
  EXPECT_EQ(GetLevelLimits(lvCustom), (TLevelLimits{30, 5}));
}

TEST(FixedLevels, OnlyEasyMediumHardKeepTables) {
  EXPECT_FALSE(IsFixedLevel(lvCustom));
  EXPECT_TRUE(IsFixedLevel(lvEasy));
  EXPECT_TRUE(IsFixedLevel(lvMedium));
  EXPECT_TRUE(IsFixedLevel(lvHard));
  EXPECT_FALSE(IsFixedLevel(static_cast<TLevel>(-1)));
  EXPECT_FALSE(IsFixedLevel(static_cast<TLevel>(4)));
}

}  // namespace
