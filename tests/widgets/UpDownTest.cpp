#include "widgets/UpDown.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <climits>

namespace {

// An edit box with its spin buttons, as the settings dialog has them.
class SpinField : public ::testing::Test {
 protected:
  void SetUp() override {
    edit = new QLineEdit(&parent);
    edit->setGeometry(0, 0, 73, 21);
    spin = new TUpDown(&parent);
    spin->setGeometry(73, 0, 11, 21);
    spin->SetRange(5, 100);
    spin->SetPosition(30);
    spin->SetAssociate(edit);
  }

  QWidget parent;
  QLineEdit* edit = nullptr;
  TUpDown* spin = nullptr;
};

struct ClampCase {
  std::int32_t set;
  std::int16_t position;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.set; }

class SpinFieldClamps : public SpinField, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SpinFieldClamps, SetPositionStaysInRangeAndShowsIt) {
  spin->SetPosition(GetParam().set);
  EXPECT_EQ(spin->Position(), GetParam().position);
  EXPECT_EQ(edit->text(), QString::number(GetParam().position));
}

// Large values stop at the end rather than wrapping round in 16 bits
// (65541 would be 5 in 16 bits, and -65436 would be 100).
INSTANTIATE_TEST_SUITE_P(Values, SpinFieldClamps,
                         ::testing::Values(ClampCase{4, 5}, ClampCase{5, 5}, ClampCase{57, 57},
                                           ClampCase{100, 100}, ClampCase{101, 100},
                                           ClampCase{0, 5}, ClampCase{-1, 5},
                                           ClampCase{65541, 100}, ClampCase{-65436, 5},
                                           ClampCase{INT32_MAX, 100}, ClampCase{INT32_MIN, 5}));

struct TypedCase {
  const char* text;
  std::int16_t position;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SpinFieldTyped : public SpinField, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(SpinFieldTyped, WholeNumbersInRangeBecomeThePositionOthersKeepTheLastValid) {
  edit->setText(QString::fromUtf8(GetParam().text));
  EXPECT_EQ(spin->Position(), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Texts, SpinFieldTyped,
                         ::testing::Values(TypedCase{"42", 42}, TypedCase{"5", 5},
                                           TypedCase{"100", 100}, TypedCase{"4", 30},
                                           TypedCase{"101", 30}, TypedCase{"-5", 30},
                                           TypedCase{"", 30}, TypedCase{"abc", 30},
                                           TypedCase{"4x", 30}, TypedCase{"42.5", 30},
                                           TypedCase{"0x20", 30}, TypedCase{"65578", 30},
                                           TypedCase{"99999999999", 30}));

TEST_F(SpinField, JunkThenValidTextFollowsTheLastValidValue) {
  edit->setText("64");
  EXPECT_EQ(spin->Position(), 64);
  edit->setText("junk");
  EXPECT_EQ(spin->Position(), 64);
  EXPECT_EQ(edit->text(), "junk");  // reading does not rewrite what was typed
  spin->SetPosition(64);
  EXPECT_EQ(edit->text(), "64");  // setting the position always shows it
}

struct KeyCase {
  std::int32_t start;
  Qt::Key key;
  int presses;
  std::int16_t position;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.start << (c.key == Qt::Key_Up ? " up x" : " down x") << c.presses; }

class SpinFieldKeys : public SpinField, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SpinFieldKeys, UpAndDownInTheEditStepByOneAndStopAtTheEnds) {
  spin->SetPosition(GetParam().start);
  for (int i = 0; i < GetParam().presses; ++i) QTest::keyClick(edit, GetParam().key);
  EXPECT_EQ(spin->Position(), GetParam().position);
  EXPECT_EQ(edit->text(), QString::number(GetParam().position));
}

TEST_P(SpinFieldKeys, UpAndDownOnTheSpinButtonsDoTheSame) {
  spin->SetPosition(GetParam().start);
  for (int i = 0; i < GetParam().presses; ++i) QTest::keyClick(spin, GetParam().key);
  EXPECT_EQ(spin->Position(), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Steps, SpinFieldKeys,
                         ::testing::Values(KeyCase{30, Qt::Key_Up, 1, 31},
                                           KeyCase{30, Qt::Key_Down, 1, 29},
                                           KeyCase{98, Qt::Key_Up, 5, 100},
                                           KeyCase{7, Qt::Key_Down, 5, 5},
                                           KeyCase{100, Qt::Key_Up, 1, 100},
                                           KeyCase{5, Qt::Key_Down, 1, 5}));

TEST_F(SpinField, StepsStartFromTheTypedNumber) {
  edit->setText("42");
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->text(), "43");
  edit->setText("junk");
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->text(), "42");
}

TEST_F(SpinField, ClicksOnTheUpperAndLowerHalvesStep) {
  QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(5, 3));
  EXPECT_EQ(spin->Position(), 31);
  QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(5, 17));
  QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(5, 17));
  EXPECT_EQ(spin->Position(), 29);
  EXPECT_EQ(edit->text(), "29");
}

TEST_F(SpinField, ButtonsStillStepWhileTheEditIsDisabled) {
  edit->setEnabled(false);
  QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(5, 3));
  EXPECT_EQ(edit->text(), "31");
}

TEST_F(SpinField, TabStopThatAClickDoesNotFocus) {
  EXPECT_EQ(spin->focusPolicy(), Qt::TabFocus);
}

TEST_F(SpinField, NarrowingTheRangeBringsThePositionIntoIt) {
  spin->SetRange(1, 20);
  EXPECT_EQ(spin->Position(), 20);
  EXPECT_EQ(edit->text(), "20");
}

}  // namespace
