// The help window: its document paragraph by paragraph, the viewer, the
// window's placement and closing, and the missing-document report.
#include "extras/fHelp.h"
#include "tests/common/ModalWatcher.h"

#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The kind settles the margins ExpectParagraph looks for: 48 on the left for pkIndented, 96 with a
// first line pulled back by 24 for pkItem, none for the other two. pkCommand is checked there just
// like pkPlain; its leading tab is measured in TabsLineUpCommandsAndListItems.
enum TParagraphKind { pkPlain, pkIndented, pkItem, pkCommand };

// The entries of Document() fill these fields by position and leave out trailing ones that keep
// their defaults, so a new field belongs at the end, or every longer entry shifts.
struct TParagraph {
  const char* Text;  // as in the document, list items with their "•\t"
  TParagraphKind Kind = pkPlain;
  bool Bold = false;
  Qt::Alignment Align = Qt::AlignJustify;
  // Phrases within the text that stand out from the rest of it; Bold and Italic apply to the whole
  // paragraph instead.
  std::vector<std::string> BoldWords = {};
  std::vector<std::string> ItalicWords = {};
  bool Italic = false;
};

// The larger size and red colour are not held here: ExpectParagraph applies them to paragraph
// number 1, so this entry has to stay first.
const TParagraph Title = {"Vornask", pkPlain, true, Qt::AlignHCenter};
const TParagraph Empty = {""};

// One entry for each text block, in document order, empty paragraphs included. Adding or removing
// one also means changing the block count of 40 in DocumentShowsEveryParagraphWithItsFormat.
std::vector<TParagraph> Document() {
  return {
      Title,
      {"every body play the game", pkPlain, true, Qt::AlignHCenter},
      Empty,
      Empty,
      {"Ready:", pkPlain, true},
      {"On the top of the screen there is a status label showing READY. Press SPACE to start the game. "
       "The status label will display PLAYING.",
       pkIndented, false, Qt::AlignJustify, {"READY", "PLAYING"}},
      {"Playing:", pkPlain, true},
      {"Control the point with CURSOR keys or with MOUSE. The point start to move when you press control "
       "keys for the first time. Try to avoid margins of the window.",
       pkIndented, false, Qt::AlignJustify, {}, {"the point"}},
      {"Pause:", pkPlain, true},
      {"Press ESCAPE to pause the game. Press CURSOR key to unpause or press ESCAPE to end the game.", pkIndented},
      Empty,
      {"Main window:", pkPlain, true},
      {"On the top there are:", pkIndented},
      {"\u2022\tScore counter \u2013 click to display hiscores", pkItem},
      {"\u2022\tStatus label \u2013 click to display settings", pkItem},
      {"\u2022\tA \u2013 about window", pkItem},
      {"\u2022\t? \u2013 this help", pkItem},
      {"\u2022\t_ \u2013 minimize the game", pkItem},
      {"\u2022\tX \u2013 quit the game", pkItem},
      {"Any time you can press F2 to toggle sound on/off.", pkIndented},
      Empty,
      {"Hiscores window:", pkPlain, true},
      {"Press label to change level for which the hiscores are shown.", pkIndented},
      Empty,
      {"Settings window:", pkPlain, true},
      {"Color settings and difficulty levels. You can try custom level.", pkIndented},
      Empty,
      {"Commands:", pkPlain, true},
      {"\tF1 \u2013 Help", pkCommand},
      {"\tF2 \u2013 Sound on/off", pkCommand},
      {"\tEscape \u2013 Pause game / end game / quit", pkCommand},
      {"\tSpace \u2013 Continue to next screen", pkCommand},
      {"\tCursor keys \u2013 Move point", pkCommand},
      {"\tMouse movement \u2013 Move point", pkCommand},
      {"\tMouse click \u2013 Continue to next screen", pkCommand},
      {"\t", pkCommand},
      Empty,
      {"Enjoy playing Vornask!", pkPlain, false, Qt::AlignJustify, {}, {}, true},
      Empty,
      {"Kelvadyne", pkPlain, false, Qt::AlignRight},
  };
}

// Alignment flags can also carry vertical or absolute bits; masking with these compares the
// horizontal part alone.
constexpr Qt::Alignment HorizontalAlignments = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify;

// Marks the characters of the first occurrence of each word in text.
std::vector<bool> Marked(const QString& text, const std::vector<std::string>& words) {
  // One flag for each QChar, so that an index into the block's text is also an index here. For
  // "the point" in "Control the point with..." the flags 8 to 16 are set; the later "The point"
  // stays unmarked, as the search minds case and stops at the first match.
  std::vector<bool> marked(text.size(), false);
  for (const std::string& word : words) {
    const QString w = QString::fromStdString(word);
    const qsizetype at = text.indexOf(w);
    EXPECT_GE(at, 0) << word;
    // A word that is not found gives -1; the test on at then skips the loop, which would otherwise
    // write before the start of the vector.
    for (qsizetype i = at; at >= 0 && i < at + w.size(); ++i) marked[i] = true;
  }
  return marked;
}

void ExpectFont(const QTextCharFormat& format, qreal pointSize, const QString& where) {
  EXPECT_EQ(format.fontPointSize(), pointSize) << where.toStdString();
  // value(0) yields an empty string when no family is set, so the check fails instead of reading
  // past the list.
  EXPECT_EQ(format.fontFamilies().toStringList().value(0).toStdString(), "Liberation Sans") << where.toStdString();
  // The family asked for can differ from the one used: Qt quietly substitutes another when the
  // font is not available, and QFontInfo tells which one it really took.
  EXPECT_EQ(QFontInfo(format.font()).family().toStdString(), "Liberation Sans") << where.toStdString();
}

// The number counts from 1; it names the paragraph in failure messages and picks out the title.
void ExpectParagraph(const QTextBlock& block, const TParagraph& expected, int number) {
  const QString where = QString("paragraph %1").arg(number);
  const std::string at = where.toStdString();
  const QString text = QString::fromUtf8(expected.Text);
  // Fatal, because the marks below are computed from the expected text but indexed by positions in
  // the block, which needs both texts to be equal. It leaves this function only, so the caller
  // goes on with the next paragraph.
  ASSERT_EQ(block.text().toStdString(), text.toStdString()) << at;

  const QTextBlockFormat format = block.blockFormat();
  EXPECT_EQ(format.alignment() & HorizontalAlignments, expected.Align) << at;
  EXPECT_EQ(format.topMargin(), 0) << at;
  EXPECT_EQ(format.bottomMargin(), 0) << at;
  const int leftMargin = expected.Kind == pkIndented ? 48 : expected.Kind == pkItem ? 96 : 0;
  EXPECT_EQ(format.leftMargin(), leftMargin) << at;
  // A negative indent hangs the first line: an item's bullet starts at 96 - 24 = 72, its further
  // lines at 96.
  EXPECT_EQ(format.textIndent(), expected.Kind == pkItem ? -24 : 0) << at;
  // The bullets are plain characters followed by a tab, not a list made by Qt.
  EXPECT_EQ(block.textList(), nullptr) << at;

  const bool isTitle = number == 1;
  const qreal pointSize = isTitle ? 20 : 12;
  // An empty block has no fragments, so the loop below would check nothing; its font is in the
  // block's own character format.
  if (text.isEmpty()) ExpectFont(block.charFormat(), pointSize, where);

  const std::vector<bool> bold = Marked(text, expected.BoldWords);
  const std::vector<bool> italic = Marked(text, expected.ItalicWords);
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const QTextCharFormat chars = fragment.charFormat();
    const QString piece = where + " at \"" + fragment.text() + "\"";
    ExpectFont(chars, pointSize, piece);
    if (isTitle) {
      EXPECT_EQ(chars.foreground().color(), QColor(255, 0, 0)) << piece.toStdString();
    } else {
      EXPECT_EQ(chars.foreground().style(), Qt::NoBrush) << piece.toStdString();  // the viewer's text colour
    }
    EXPECT_FALSE(chars.fontUnderline()) << piece.toStdString();
    // One report per fragment: the first character whose weight or slant is wrong.
    for (int i = fragment.position() - block.position(), end = i + fragment.length(); i < end; ++i) {
      // Fragment positions count from the start of the document, so the block's position is taken
      // off to get i. Comparing for equality catches both a missing and an unwanted style: with
      // "READY" marked at 57 to 61, character 56 must not be bold and 57 must be.
      const bool boldRight = (chars.fontWeight() == QFont::Bold) == (expected.Bold || bold[i]);
      const bool italicRight = chars.fontItalic() == (expected.Italic || italic[i]);
      if (boldRight && italicRight) continue;
      ADD_FAILURE() << piece.toStdString() << ": character " << i << (boldRight ? " italic" : " bold") << " wrong";
      break;
    }
  }
}

// Runs ShowHelp and hands the shown window to check; BClose ends it.
void WithHelpWindow(const std::function<void(TFormHelp*)>& check) {
  // The watcher has to exist before ShowHelp is called, because the window is dealt with during
  // that call. A fatal assertion inside check returns from check alone, so the click on BClose
  // still follows and ends the window.
  TModalWatcher watcher([&](QWidget* modal) {
    auto* form = qobject_cast<TFormHelp*>(modal);
    ASSERT_NE(form, nullptr);
    check(form);
    QTest::mouseClick(form->BClose, Qt::LeftButton);
  });
  ShowHelp();
  EXPECT_TRUE(watcher.Ran());
}

int HelpWindowsAlive() {
  int count = 0;
  // Hidden top-level widgets are listed too, so a count of 0 means the windows were destroyed, not
  // merely closed.
  for (QWidget* w : QApplication::topLevelWidgets()) count += qobject_cast<TFormHelp*>(w) != nullptr;
  return count;
}

TEST(HelpTest, DocumentShowsEveryParagraphWithItsFormat) {
  WithHelpWindow([](TFormHelp* form) {
    const std::vector<TParagraph> expected = Document();
    const QTextDocument* document = form->E->document();
    // Fatal, as it keeps the index into expected within its 40 entries.
    ASSERT_EQ(document->blockCount(), 40);
    int number = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      ExpectParagraph(block, expected[number], number + 1);
      ++number;
    }
  });
}

// A tab moves to the next half inch; after a list item's bullet it moves to
// where the item's other lines begin.
TEST(HelpTest, TabsLineUpCommandsAndListItems) {
  WithHelpWindow([](TFormHelp* form) {
    form->E->document()->size();  // lays the document out
    for (QTextBlock block = form->E->document()->begin(); block.isValid(); block = block.next()) {
      const QString text = block.text();
      const QTextLine line = block.layout()->lineAt(0);
      if (text.startsWith("\u2022\t")) {
        // Cursor position 2 is just past the bullet and the tab. The line starts at 72, and the
        // tab has to carry the text on to the left margin, 96.
        EXPECT_DOUBLE_EQ(line.cursorToX(2), block.blockFormat().leftMargin()) << text.toStdString();
      } else if (text.startsWith('\t') && text.size() > 1) {
        EXPECT_DOUBLE_EQ(line.cursorToX(1), TFormHelp::TabStop) << text.toStdString();
      }
    }
  });
}

TEST(HelpTest, WindowIsBorderlessTranslucentAndCentredOverTheMainWindow) {
  QWidget mainWindow;
  mainWindow.setGeometry(100, 80, 792, 573);
  mainWindow.show();
  QApplication::setActiveWindow(&mainWindow);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));

  WithHelpWindow([&](TFormHelp* form) {
    EXPECT_EQ(form->size(), QSize(601, 537));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    // The tolerance is a little more than one step of 1/255, about 0.0039, which leaves room for
    // rounding of the opacity.
    EXPECT_NEAR(form->windowOpacity(), 200 / 255.0, 0.005);
    // Integer division drops the half pixel: 100 + 191 / 2 = 195 across and 80 + 36 / 2 = 98 down.
    EXPECT_EQ(form->pos(), QPoint(100 + (792 - 601) / 2, 80 + (573 - 537) / 2));

    EXPECT_EQ(form->E->geometry(), QRect(8, 8, 585, 497));
    EXPECT_EQ(form->E->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(form->E->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form->E->lineWrapMode(), QTextEdit::WidgetWidth);
    // The document is taller than the view, so the scroll bar shows.
    EXPECT_TRUE(form->E->verticalScrollBar()->isVisible());
    EXPECT_FALSE(form->E->horizontalScrollBar()->isVisible());

    // The button is wider than the window: it begins 8 pixels left of it and ends at -8 + 610 =
    // 602, one past the width of 601, so its side edges are cut off.
    EXPECT_EQ(form->BClose->geometry(), QRect(-8, 513, 610, 25));
    EXPECT_EQ(form->BClose->text(), "Enough...");
  });
}

TEST(HelpTest, OpensAtTheTopEveryTime) {
  for (int showing = 1; showing <= 2; ++showing) {
    WithHelpWindow([&](TFormHelp* form) {
      QScrollBar* bar = form->E->verticalScrollBar();
      EXPECT_EQ(bar->value(), 0) << "showing " << showing;
      // The first showing is left scrolled to the end, so a position carried over would show up in
      // the second.
      bar->setValue(bar->maximum());
      // Proves that the view did scroll; without this the second showing would pass even if there
      // were nothing to scroll.
      EXPECT_GT(bar->value(), 0);
    });
  }
}

TEST(HelpTest, PlayerCannotChangeTheDocument) {
  WithHelpWindow([](TFormHelp* form) {
    const QString before = form->E->toPlainText();
    EXPECT_TRUE(form->E->isReadOnly());
    form->E->setFocus();
    // Besides the read-only flag, real key presses are tried: typing as well as deleting in both
    // directions.
    QTest::keyClicks(form->E->viewport(), "xyz");
    QTest::keyClick(form->E->viewport(), Qt::Key_Delete);
    QTest::keyClick(form->E->viewport(), Qt::Key_Backspace);
    EXPECT_EQ(form->E->toPlainText(), before);
  });
}

// Only BClose closes the window; Escape and Enter in the viewer do nothing.
TEST(HelpTest, ClosesOnlyThroughEnough) {
  // Neither Accepted (1) nor Rejected (0), so the check at the end cannot pass unless the watcher
  // stored a result.
  int result = -1;
  // WithHelpWindow is not used here because it clicks BClose itself, while this test closes the
  // window by keyboard.
  TModalWatcher watcher([&](QWidget* modal) {
    auto* form = qobject_cast<TFormHelp*>(modal);
    ASSERT_NE(form, nullptr);
    form->E->setFocus();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
      QTest::keyClick(form->E, key);
      EXPECT_TRUE(form->isVisible()) << "key " << key;
    }
    // Space presses the button that has the focus, so the focus must leave the viewer first.
    form->BClose->setFocus();
    QTest::keyClick(form->BClose, Qt::Key_Space);
    EXPECT_FALSE(form->isVisible());
    // Read while the form still exists; by the time ShowHelp has returned, no help window is left
    // to ask.
    result = form->result();
  });
  ShowHelp();
  EXPECT_TRUE(watcher.Ran());
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(HelpWindowsAlive(), 0);
}

TEST(HelpTest, MissingDocumentIsReportedAndNoWindowOpens) {
  QString title;
  QString text;
  int helpWindows = -1;
  TModalWatcher watcher([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    // Counted while the message is up, to show that no help window exists behind it; the count
    // after the call shows that none follows. The initial -1 cannot be mistaken for a count.
    helpWindows = HelpWindowsAlive();
    // Closes the message so that ShowHelpFrom can return.
    box->accept();
  });
  ShowHelpFrom(":/help/no-such-document.html");
  EXPECT_TRUE(watcher.Ran());
  EXPECT_EQ(title, "Vornask");
  EXPECT_EQ(text, "Resource HELP not found");
  EXPECT_EQ(helpWindows, 0);
  EXPECT_EQ(HelpWindowsAlive(), 0);
}

}  // namespace
