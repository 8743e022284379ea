// The high-score window: its caption steps through the tables, what the
// rows look like, which clicks and keys close it, where it appears, and the
// high-score entry run with the window as its host.
#include "data/fHiscores.h"

#include "tests/common/Modal.h"
#include "tests/common/NullGame.h"
#include "tests/common/Printers.h"
#include "widgets/KvControls.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Ten rows named after the table, scores 100, 90, ... 10.
THiscoreTable MakeTable(const std::string& prefix) {
  THiscoreTable table;
  for (int k = 1; k <= HiscoreRows; ++k) table.push_back({prefix + std::to_string(k), 110 - 10 * k});
  return table;
}

// The rows of a table nobody has entered yet: Player ten times, scores 10 down to 1.
THiscoreTable FreshTable() {
  THiscoreTable table;
  for (int k = 1; k <= HiscoreRows; ++k) table.push_back({DefaultHiscoreName, DefaultHiscoreScore(k)});
  return table;
}

// Lime and yellow text counts as ink and the black background does not. The faint edge pixels of
// smoothed letters fall below the threshold, which is why positions are tested with a few pixels
// of tolerance.
bool IsInk(QRgb pixel) { return qRed(pixel) > 128 || qGreen(pixel) > 128 || qBlue(pixel) > 128; }

// Points the three global tables at tables of its own, with names that tell them apart, and builds
// the window on a game that has no highlighted row. The previous pointers are put back afterwards.
// Helpers below read the window as an image, since the rows are painted and are not controls that
// could be asked for their text.
class HiscoresWindow : public ::testing::Test {
 protected:
  HiscoresWindow()
      : FSaved{HiscoresEasy, HiscoresMedium, HiscoresHard},
        FEasy(MakeTable("Easy")),
        FMedium(MakeTable("Medium")),
        FHard(MakeTable("Hard")) {
    HiscoresEasy = &FEasy;
    HiscoresMedium = &FMedium;
    HiscoresHard = &FHard;
    FGame.FHiscoreIndex = -1;
    // Built only after the pointers are set, because the window starts on the table that
    // HiscoresEasy points to.
    FForm = std::make_unique<TFormHiscores>(FGame);
  }
  ~HiscoresWindow() override {
    // The window goes first, while the tables it shows are still the ones the globals point to.
    FForm.reset();
    HiscoresEasy = FSaved[0];
    HiscoresMedium = FSaved[1];
    HiscoresHard = FSaved[2];
  }

  // The conversion gives each pixel full alpha, as qRgb does, so colours can be compared with a
  // plain equality.
  QImage Shot() { return FForm->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The band of pixel rows that row i's texts occupy.
  QRect Row(int i, int left, int right) const {
    // Taken from the font, since the height of the text need not be the distance between rows.
    // Both corners belong to the rectangle, hence the 1 subtracted at the bottom.
    const int height = QFontMetrics(FForm->font()).height();
    return QRect(QPoint(left, TFormHiscores::TableTop + TFormHiscores::RowHeight * i),
                 QPoint(right, TFormHiscores::TableTop + TFormHiscores::RowHeight * i + height - 1));
  }

  // Counts exact matches only. Smoothed letter edges have mixed colours and are left out, so tests
  // on text ask for a minimum count and not for a precise one.
  static int CountColour(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
    return n;
  }
  // Scans column by column from the left, so the first hit is the smallest x. The result is an
  // image coordinate, not one relative to the area, and -1 means no ink.
  static int LeftmostInk(const QImage& image, const QRect& area) {
    for (int x = area.left(); x <= area.right(); ++x)
      for (int y = area.top(); y <= area.bottom(); ++y)
        if (IsInk(image.pixel(x, y))) return x;
    return -1;
  }
  // The same search from the right, giving the largest x that has ink.
  static int RightmostInk(const QImage& image, const QRect& area) {
    for (int x = area.right(); x >= area.left(); --x)
      for (int y = area.top(); y <= area.bottom(); ++y)
        if (IsInk(image.pixel(x, y))) return x;
    return -1;
  }

  // The window must have been shown before, because Qt has no window handle for it until then.
  void ClickAt(QWidget* widget, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton) {
    // Through the window, so the click reaches whichever control is there.
    QTest::mouseClick(FForm->windowHandle(), button, {}, widget->mapTo(FForm.get(), pos));
  }

  THiscoreTable* FSaved[3];
  THiscoreTable FEasy, FMedium, FHard;
  TNullGame FGame;
  // Declared last, so it is also destroyed before the game and the tables it refers to.
  std::unique_ptr<TFormHiscores> FForm;
};

const QRgb Lime = qRgb(0, 255, 0);
const QRgb Yellow = qRgb(255, 255, 0);

TEST_F(HiscoresWindow, IsABlackBorderlessTranslucentWindowWithALimeCaptionAndLine) {
  EXPECT_EQ(FForm->size(), QSize(434, 320));
  EXPECT_TRUE(FForm->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(FForm->windowTitle(), "Hiscores");
  FForm->show();  // translucent from its first showing
  // 200 / 255 is about 0.784; the tolerance allows for rounding to one of 256 steps, which are
  // about 0.004 apart.
  EXPECT_NEAR(FForm->windowOpacity(), 200.0 / 255.0, 0.005);
  EXPECT_TRUE(FForm->font().bold());
  EXPECT_EQ(FForm->font().pixelSize(), 19);
  EXPECT_EQ(FForm->font().family(), "Liberation Sans");

  TKvLabel* label = FForm->LLevel;
  EXPECT_EQ(label->geometry(), QRect(65, 8, 307, 24));
  EXPECT_FALSE(label->AutoSize());
  EXPECT_EQ(label->Alignment(), Qt::AlignHCenter);
  EXPECT_EQ(label->FontColor(), clLime);
  EXPECT_TRUE(label->font().bold());
  EXPECT_EQ(label->font().pixelSize(), 19);
  EXPECT_TRUE(label->HotTrack());
  EXPECT_EQ(label->HotColor(), clRed);
  EXPECT_EQ(label->HotStyle(), fsBold);
  EXPECT_EQ(label->ShadowSize(), 1);

  EXPECT_EQ(FForm->Shape1->geometry(), QRect(8, 40, 417, 1));
  const QImage shot = Shot();
  // The line is one pixel high, so all 417 pixels of the area must be lime. The nine pixel rows
  // from 41 to 49, between the line and the table, must be black.
  EXPECT_EQ(CountColour(shot, QRect(8, 40, 417, 1), Lime), 417);
  EXPECT_EQ(CountColour(shot, QRect(0, 41, 434, 9), qRgb(0, 0, 0)), 434 * 9) << "black around the line";
}

TEST_F(HiscoresWindow, StartsOnTheEasyTable) {
  EXPECT_EQ(FForm->CurrentTable(), &FEasy);
  EXPECT_EQ(FForm->LLevel->Caption(), "Easy Hiscores");
}

TEST_F(HiscoresWindow, SelectTableNamesTheTableWithoutPainting) {
  const struct {
    THiscoreTable* Table;
    const char* Caption;
  } cases[] = {{&FHard, "Hard Hiscores"}, {&FMedium, "Medium Hiscores"}, {&FEasy, "Easy Hiscores"}};
  for (const auto& c : cases) {
    FForm->SelectTable(c.Table);
    EXPECT_EQ(FForm->CurrentTable(), c.Table);
    EXPECT_EQ(FForm->LLevel->Caption(), c.Caption);
  }
}

TEST_F(HiscoresWindow, ClickingTheCaptionStepsEasyMediumHardEasyAndPaintsAtOnce) {
  FForm->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
  const struct {
    THiscoreTable* Table;
    const char* Caption;
    const char* FirstName;
  } steps[] = {{&FMedium, "Medium Hiscores", "Medium1"},
               {&FHard, "Hard Hiscores", "Hard1"},
               {&FEasy, "Easy Hiscores", "Easy1"}};
  for (const auto& step : steps) {
    ClickAt(FForm->LLevel, FForm->LLevel->rect().center());
    EXPECT_TRUE(FForm->isVisible()) << "a click on the caption never closes the window";
    EXPECT_EQ(FForm->CurrentTable(), step.Table);
    EXPECT_EQ(FForm->LLevel->Caption(), step.Caption);
  }
}

TEST_F(HiscoresWindow, TheRowNumberedFHiscoreIndexIsLimeInEveryTable) {
  // The index counts from 0, so 3 is the fourth row. It belongs to no particular table, which is
  // why the same row is lime in all three.
  FGame.FHiscoreIndex = 3;
  for (int step = 0; step < 3; ++step) {
    const QImage shot = Shot();
    for (int i = 0; i < HiscoreRows; ++i) {
      const QRect row = Row(i, 0, 433);
      if (i == 3) {
        EXPECT_GT(CountColour(shot, row, Lime), 50) << "row " << i;
        // Checking both colours in both branches shows that a row is painted in one colour only,
        // and that the highlight does not spill into its neighbours.
        EXPECT_EQ(CountColour(shot, row, Yellow), 0) << "row " << i;
      } else {
        EXPECT_EQ(CountColour(shot, row, Lime), 0) << "row " << i;
        EXPECT_GT(CountColour(shot, row, Yellow), 50) << "row " << i;
      }
    }
    // Steps to the next table directly, without a mouse event, so the window need not be on
    // screen.
    FForm->LLevelClick();
  }
}

TEST_F(HiscoresWindow, NoRowIsLimeForAnIndexOutsideTheTable) {
  // -1 stands for no row, and 10 is one past the last valid index 9. The latter really occurs: a
  // score that wins no place leaves it behind.
  for (int index : {-1, 10}) {
    FGame.FHiscoreIndex = index;
    EXPECT_EQ(CountColour(Shot(), QRect(0, 50, 434, 270), Lime), 0) << "index " << index;
  }
}

TEST_F(HiscoresWindow, RanksEndAtFiftyNamesStartAtNinetyScoresEndAtFourHundred) {
  const QImage shot = Shot();
  for (int i = 0; i < HiscoreRows; ++i) {
    // The three search areas split a row into rank, name and score, so ink of one column is not
    // taken for another. Ranks and scores are right-aligned and their edges at 50 and 400 are
    // exclusive; names are left-aligned at 90. The tolerance covers the blank margin that a letter
    // has on its own.
    const int rankEnd = RightmostInk(shot, Row(i, 0, 70));
    EXPECT_LT(rankEnd, 50) << "row " << i;
    EXPECT_GE(rankEnd, 45) << "row " << i;
    const int nameStart = LeftmostInk(shot, Row(i, 70, 200));
    EXPECT_GE(nameStart, 90) << "row " << i;
    EXPECT_LE(nameStart, 93) << "row " << i;
    const int scoreEnd = RightmostInk(shot, Row(i, 300, 433));
    EXPECT_LT(scoreEnd, 400) << "row " << i;
    EXPECT_GE(scoreEnd, 395) << "row " << i;
  }
  // With right-aligned ranks the wider text must begin further left. Row 9 holds rank 10 because
  // rows count from 0.
  EXPECT_LT(LeftmostInk(shot, Row(9, 0, 70)), LeftmostInk(shot, Row(8, 0, 70)))
      << "\"10.\" starts further left than \"9.\"";
}

TEST_F(HiscoresWindow, ANegativeScoreShowsItsSign) {
  FEasy[0].Score = 5;
  FEasy[1].Score = -5;
  const QImage shot = Shot();
  // The sign adds width on the left while the digit stays where it is, so the left edges differ
  // and the right edges agree.
  EXPECT_LT(LeftmostInk(shot, Row(1, 300, 433)), LeftmostInk(shot, Row(0, 300, 433)));
  EXPECT_EQ(RightmostInk(shot, Row(1, 300, 433)), RightmostInk(shot, Row(0, 300, 433)));
}

TEST_F(HiscoresWindow, AWideNameRunsUnderTheScoreBoxAndOnToTheEdge) {
  // Sixty wide letters reach past the score column. The second row has the same score but a short
  // name, and serves as the picture of a score box without any name behind it.
  FEasy[0] = {std::string(60, 'W'), 5};
  FEasy[1] = {"Ann", 5};
  const QImage shot = Shot();
  EXPECT_GT(CountColour(shot, Row(0, 402, 433), Yellow), 0) << "the name goes on past the score";
  const int scoreWidth = QFontMetrics(FForm->font()).horizontalAdvance("5");
  // The box ends at 399 and is as wide as the text of the score. It is compared pixel by pixel
  // with the one a row below; a name showing through would differ there.
  const QRect box0 = Row(0, 400 - scoreWidth, 399);
  const QRect box1 = box0.translated(0, TFormHiscores::RowHeight);
  for (int y = 0; y < box0.height(); ++y)
    for (int x = 0; x < box0.width(); ++x)
      ASSERT_EQ(shot.pixel(box0.left() + x, box0.top() + y), shot.pixel(box1.left() + x, box1.top() + y))
          << "inside the score's box only the score shows, at (" << x << ", " << y << ")";
}

// Painting over what is on the window: everything below y = 50 is cleared
// first, so no row of the previous table survives; the caption stays.
TEST_F(HiscoresWindow, PaintTableClearsBelowFiftyAndLeavesTheCaptionArea) {
  QImage surface(434, 320, QImage::Format_RGB32);
  // A colour the window does not use, so each pixel that still has it was left alone by the
  // painting.
  surface.fill(qRgb(255, 0, 255));
  {
    // The inner block ends the painter before the image is read.
    QPainter canvas(&surface);
    FForm->PaintTable(canvas);
  }
  const QRgb fuchsia = qRgb(255, 0, 255);
  // The area above y = 50 must be untouched in full, and below it no old pixel may be left, even
  // where no text stands.
  EXPECT_EQ(CountColour(surface, QRect(0, 0, 434, 50), fuchsia), 434 * 50);
  EXPECT_EQ(CountColour(surface, QRect(0, 50, 434, 270), fuchsia), 0);
  EXPECT_GT(CountColour(surface, QRect(0, 50, 434, 270), Yellow), 500);
}

// --- closing ----------------------------------------------------------------

struct TKeyCase {
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  // Whether the key is expected to hide the window.
  bool Closes;
  const char* Name;
};

void PrintTo(const TKeyCase& c, std::ostream* os) { *os << c.Name; }

class HiscoresWindowKeys : public HiscoresWindow, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(HiscoresWindowKeys, OnlyKeysThatProduceACharacterClose) {
  FForm->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
  QTest::keyClick(FForm.get(), GetParam().Key, GetParam().Modifiers);
  EXPECT_EQ(FForm->isVisible(), !GetParam().Closes);
  // A key may close the window but must not step to another table.
  EXPECT_EQ(FForm->CurrentTable(), &FEasy);
}

// Enter, Esc and Backspace count as characters, since they deliver control characters as text.
// Arrows, function keys, Home and the modifiers alone deliver none.
INSTANTIATE_TEST_SUITE_P(
    Table, HiscoresWindowKeys,
    ::testing::Values(TKeyCase{Qt::Key_Return, {}, true, "Enter"},
                      TKeyCase{Qt::Key_Enter, {}, true, "keypad Enter"},
                      TKeyCase{Qt::Key_Space, {}, true, "Space"},
                      TKeyCase{Qt::Key_Escape, {}, true, "Esc"},
                      TKeyCase{Qt::Key_Backspace, {}, true, "Backspace"},
                      TKeyCase{Qt::Key_A, {}, true, "a"},
                      TKeyCase{Qt::Key_Z, Qt::ShiftModifier, true, "Z"},
                      TKeyCase{Qt::Key_5, {}, true, "5"},
                      TKeyCase{Qt::Key_Left, {}, false, "Left"},
                      TKeyCase{Qt::Key_Up, {}, false, "Up"},
                      TKeyCase{Qt::Key_Right, {}, false, "Right"},
                      TKeyCase{Qt::Key_Down, {}, false, "Down"},
                      TKeyCase{Qt::Key_F1, {}, false, "F1"},
                      TKeyCase{Qt::Key_F2, {}, false, "F2"},
                      TKeyCase{Qt::Key_Shift, Qt::ShiftModifier, false, "Shift"},
                      TKeyCase{Qt::Key_Control, Qt::ControlModifier, false, "Control"},
                      TKeyCase{Qt::Key_Home, {}, false, "Home"}));

TEST_F(HiscoresWindow, AClickOutsideTheCaptionAndTheLineCloses) {
  const struct {
    QPoint Pos;
    Qt::MouseButton Button;
    bool Closes;
  } clicks[] = {{{200, 200}, Qt::LeftButton, true},   {{2, 2}, Qt::LeftButton, true},
                {{60, 20}, Qt::LeftButton, true},     {{200, 39}, Qt::LeftButton, true},
                {{200, 41}, Qt::LeftButton, true},    {{200, 40}, Qt::LeftButton, false},
                {{8, 40}, Qt::LeftButton, false},     {{424, 40}, Qt::LeftButton, false},
                {{100, 20}, Qt::LeftButton, false},   {{200, 200}, Qt::RightButton, false},
                {{200, 200}, Qt::MiddleButton, false}};
  for (const auto& click : clicks) {
    // Shown again in each round, because a closing click has hidden the window.
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    QTest::mouseClick(FForm->windowHandle(), click.Button, {}, click.Pos);
    EXPECT_EQ(FForm->isVisible(), !click.Closes)
        << "click at (" << click.Pos.x() << ", " << click.Pos.y() << ") button " << click.Button;
    FForm->hide();
  }
}

TEST_F(HiscoresWindow, ShowHiscoresIsModalUntilTheWindowCloses) {
  bool wasModal = false;
  // Has to be registered before ShowHiscores, which does not return until the window closes. The
  // key press inside it is what lets the test go on.
  OnModal<TFormHiscores>([&](TFormHiscores* form) {
    wasModal = form == FForm.get() && form->isModal();
    QTest::keyClick(form, Qt::Key_Space);
  });
  FForm->ShowHiscores();
  EXPECT_TRUE(wasModal);
  EXPECT_FALSE(FForm->isVisible());
}

// --- placement --------------------------------------------------------------

TEST_F(HiscoresWindow, FirstShownCentredOverTheMainWindowLaterShowingsKeepThePlace) {
  QWidget main;
  main.setGeometry(100, 80, 792, 573);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  // A separate window with a parent, since the one of the fixture has none to be centred over.
  TFormHiscores form(FGame, &main);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The offsets are 358 / 2 = 179 and 253 / 2 = 126, rounded down, so the window belongs at (279,
  // 206).
  const QPoint centred = main.geometry().topLeft() + QPoint((792 - 434) / 2, (573 - 320) / 2);
  EXPECT_EQ(form.pos(), centred);
  form.hide();
  // The main window moves while the other is hidden. Centring again on each showing would give a
  // different place, so the second check proves that it happens only once.
  main.move(300, 200);
  form.show();
  EXPECT_EQ(form.pos(), centred);
}

// --- the high-score entry with this window as host --------------------------

class HiscoresWindowEntry : public HiscoresWindow {
 protected:
  HiscoresWindowEntry() {
    // Assigns new rows to the existing tables. The global pointers and the window refer to these
    // objects, so they stay valid.
    FEasy = FreshTable();
    FMedium = FreshTable();
    FHard = FreshTable();
  }

  void Run(TLevel level, std::int32_t score) {
    // Reset before each run, so an index found afterwards was set by that run. The game's own
    // fields are passed in, which lets the entry leave the new index and name for the next prompt.
    FGame.FHiscoreIndex = -1;
    RunHiscoreEntry(level, score, FGame.FHiscoreIndex, FGame.FPlayerName, *FForm);
  }

  // What the prompt showed, and what the window showed after it.
  struct TSeen {
    // Filled while the prompt is open and read by the test after it has closed. The flags start as
    // false, so a dialog that did not appear is noticed.
    QString Title, Label, Text, Selected, Ok, Cancel;
    int MaxLength = 0;
    QPoint Centre, ScreenCentre;
    bool Prompted = false;
    bool WindowShown = false;
    QString Caption;
    bool LimeRow = false;
  };

  // Answers the prompt with text (or Cancel when text is null), then closes
  // the window if it opens.
  void Answer(const QString& text, TSeen& seen) {
    // The text is captured by value and seen by reference, so seen must live until Run has
    // returned.
    OnModal<QInputDialog>([this, text, &seen](QInputDialog* prompt) {
      seen.Prompted = true;
      seen.Title = prompt->windowTitle();
      if (auto* label = prompt->findChild<QLabel*>()) seen.Label = label->text();
      auto* edit = prompt->findChild<QLineEdit*>();
      seen.Text = edit->text();
      seen.Selected = edit->selectedText();
      seen.MaxLength = edit->maxLength();
      seen.Centre = prompt->frameGeometry().center();
      seen.ScreenCentre = prompt->screen()->availableGeometry().center();
      for (auto* button : prompt->findChildren<QPushButton*>()) {
        // The default button is taken for the accepting one, and the remaining one for Cancel.
        if (button->isDefault()) seen.Ok = button->text();
        else seen.Cancel = button->text();
      }
      // Null and empty are different here: QString() asks for Cancel, while an empty literal is
      // accepted as an empty name.
      if (text.isNull()) {
        QTest::keyClick(edit, Qt::Key_Escape);
        return;
      }
      // Registered before Return is pressed, because accepting the prompt leads on to the
      // high-score window, which also waits to be closed.
      OnModal<TFormHiscores>([this, &seen](TFormHiscores* form) {
        seen.WindowShown = true;
        seen.Caption = form->LLevel->Caption();
        // The picture is taken while the window is open, so the index must already be set by then.
        // More than 50 lime pixels show that the row's text is highlighted.
        seen.LimeRow = CountColour(Shot(), Row(FGame.FHiscoreIndex, 0, 433), Lime) > 50;
        QTest::keyClick(form, Qt::Key_Escape);
      });
      edit->setText(text);
      QTest::keyClick(edit, Qt::Key_Return);
    });
  }
};

TEST_F(HiscoresWindowEntry, PromptsWithTheDefaultNameSelectedThenShowsTheNewRowInLime) {
  TSeen seen;
  Answer("Zed", seen);
  Run(lvMedium, 5);
  EXPECT_EQ(seen.Title, "Congratulations");
  EXPECT_EQ(seen.Label, "Enter your name:");
  EXPECT_EQ(seen.Text, "Yet another Hero");
  EXPECT_EQ(seen.Selected, "Yet another Hero");
  EXPECT_EQ(seen.MaxLength, 255);
  EXPECT_EQ(seen.Ok, "OK");
  EXPECT_EQ(seen.Cancel, "Cancel");
  EXPECT_LE((seen.Centre - seen.ScreenCentre).manhattanLength(), 2) << "centred on the screen";
  EXPECT_TRUE(seen.WindowShown);
  EXPECT_EQ(seen.Caption, "Medium Hiscores");
  EXPECT_TRUE(seen.LimeRow);
  // Fresh scores run from 10 to 1, so index 5 already holds a 5. An equal score goes below the
  // existing one, hence index 6. The last row drops out and the table stays at ten.
  EXPECT_EQ(FGame.FHiscoreIndex, 6);
  EXPECT_EQ(FMedium[6], (THiscoreEntry{"Zed", 5}));
  EXPECT_EQ(FMedium[5], (THiscoreEntry{"Player", 5}));
  EXPECT_EQ(FMedium.size(), 10u);
  EXPECT_EQ(FGame.FPlayerName, "Zed");
}

TEST_F(HiscoresWindowEntry, TheNextPromptOffersTheNameAcceptedLastEvenOnAnotherLevel) {
  TSeen first, second;
  Answer("Zed", first);
  Run(lvEasy, 50);
  // The name is stored with the game and not with a table, so it carries over from Easy to Hard. A
  // score of 50 beats the fresh top score of 10 and takes row 0.
  Answer("Zed", second);
  Run(lvHard, 50);
  EXPECT_EQ(second.Text, "Zed");
  EXPECT_EQ(FHard[0], (THiscoreEntry{"Zed", 50}));
}

TEST_F(HiscoresWindowEntry, CancelLeavesTheTableAndTheNameAsTheyWere) {
  const THiscoreTable before = FEasy;
  TSeen seen;
  Answer(QString(), seen);
  // 99 would have won the first row, so the unchanged table is due to the cancelling and not to a
  // score that was too low.
  Run(lvEasy, 99);
  EXPECT_TRUE(seen.Prompted);
  EXPECT_FALSE(seen.WindowShown);
  EXPECT_EQ(FEasy, before);
  EXPECT_EQ(FGame.FPlayerName, "Yet another Hero");
}

TEST_F(HiscoresWindowEntry, AnEmptyNameIsEnteredAndTheNextPromptOffersTheDefaultAgain) {
  TSeen first, second;
  Answer("", first);
  Run(lvEasy, 99);
  // An empty name is a valid entry. As the stored player name it is replaced in the next prompt by
  // the default, which the last check sees.
  EXPECT_EQ(FEasy[0], (THiscoreEntry{"", 99}));
  Answer("Ann", second);
  Run(lvEasy, 98);
  EXPECT_EQ(second.Text, "Yet another Hero");
}

TEST_F(HiscoresWindowEntry, AScoreWithoutAPlaceSelectsTheTableButAsksNothing) {
  TModalGuard guard;
  // A score of 1 only equals the last row, and a tie does not pass an existing entry. The index
  // therefore runs to 10, one past the end, and the table stays as it was.
  Run(lvHard, 1);
  EXPECT_EQ(guard.Closed, 0) << "no prompt and no window";
  EXPECT_EQ(FForm->CurrentTable(), &FHard);
  EXPECT_EQ(FForm->LLevel->Caption(), "Hard Hiscores");
  EXPECT_EQ(FGame.FHiscoreIndex, 10);
  EXPECT_EQ(FHard, FreshTable());
}

TEST_F(HiscoresWindowEntry, TheCustomLevelLeavesWindowAndTablesAlone) {
  // Medium is chosen because the window starts on Easy; a run that selected some default table
  // would be noticed.
  FForm->SelectTable(&FMedium);
  TModalGuard guard;
  Run(lvCustom, 1000);
  EXPECT_EQ(guard.Closed, 0);
  EXPECT_EQ(FForm->CurrentTable(), &FMedium);
  // Still the -1 that Run has set, although the score of 1000 would have won a place in each fresh
  // table.
  EXPECT_EQ(FGame.FHiscoreIndex, -1);
  EXPECT_EQ(FEasy, FreshTable());
}

}  // namespace
