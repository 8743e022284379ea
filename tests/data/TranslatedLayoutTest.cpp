// The program in each of its languages: every text it shows is there in
// that language and fits its place, in the settings dialog, the status bar,
// the high-score window's caption and the title screen.
#include "data/fHiscores.h"
#include "data/fSettings.h"
#include "paint/Title.h"
#include "ui/fMain.h"
#include "widgets/ColorBox.h"

#include "tests/common/Language.h"
#include "tests/common/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

// Builds the controls in the constructor, so the tests can find and measure labels, boxes and
// buttons without showing the dialog.
struct TBuiltSettings : TFormSettings {
  explicit TBuiltSettings(TFormMain& main) : TFormSettings(main) { BuildControls(); }
};

// The main window with the status bar's host operations at hand.
struct TStatusBar : TFormMain {
  using TFormMain::ShowScore;
  using TFormMain::ShowStatusText;
};

// Measures in the widget's own font, in pixels. The string is taken as it stands, so a mnemonic's
// ampersand counts towards the width.
int TextWidth(const QWidget* widget, const QString& text) {
  return widget->fontMetrics().horizontalAdvance(text);
}

// Where a combo box draws the text of its current item, after its swatch.
int ComboTextRoom(const QComboBox* box) {
  // The style is asked for the text field's rectangle at the box's present size, so the box must
  // have its final geometry before this is called.
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = false;
  const QRect field =
      box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
  // The first item stands for them all: if it has an icon, the icon's width and a gap of 4 come
  // off the field. With 16-pixel icons a field of 120 leaves 100 for text. An empty box has a null
  // icon and loses nothing.
  const int swatch = box->iconSize().width() > 0 && !box->itemIcon(0).isNull() ? box->iconSize().width() + 4 : 0;
  return field.width() - swatch;
}

// Keeps the box's order, so that lists from two boxes can be compared index by index.
std::vector<QString> Items(const QComboBox* box) {
  std::vector<QString> items;
  for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i));
  return items;
}

// Runs each test once per language code. The catalogue belongs to the fixture and so outlives the
// forms, which are locals of the test bodies.
class TranslatedLayout : public ::testing::TestWithParam<const char*> {
 protected:
  // A fatal failure here keeps the test body from running, so a missing catalogue is reported once
  // and not as a string of wrong texts.
  void SetUp() override { ASSERT_TRUE(Language->Loaded) << "no catalogue for " << GetParam(); }
  std::unique_ptr<TTranslated> Language = std::make_unique<TTranslated>(QString::fromLatin1(GetParam()));
};

TEST_P(TranslatedLayout, SettingsDialogTextsFitTheirControls) {
  // The colour names as the English box shows them, to hold the translated
  // ones against: a long system colour's name may not fit in either.
  std::vector<QString> english;
  {
    // The catalogue is dropped while the English names are read and loaded again before the forms
    // are built, since they take their texts from whatever is installed then.
    Language.reset();
    TColorBox box;
    box.setGeometry(0, 0, 145, 22);
    english = Items(&box);
    Language = std::make_unique<TTranslated>(QString::fromLatin1(GetParam()));
  }
  TFormMain main;
  TBuiltSettings dialog(main);
  EXPECT_NE(dialog.windowTitle(), QStringLiteral("Settings"));

  // The parent is part of the key because labels in different groups can have the same y without
  // being neighbours.
  std::map<std::pair<QWidget*, int>, std::vector<QLabel*>> rows;  // by group and top
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    SCOPED_TRACE(label->text().toStdString());
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_LE(label->geometry().right(), label->parentWidget()->width() - 8) << "leaves its group";
    rows[{label->parentWidget(), label->y()}].push_back(label);
  }
  for (auto& [row, labels] : rows) {
    // findChildren does not return labels from left to right, and the check below compares only
    // direct neighbours.
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    // A label ending at pixel 96 needs the next to start at 101 or later. A row with a single
    // label has nothing to compare.
    for (std::size_t i = 0; i + 1 < labels.size(); ++i)
      EXPECT_LT(labels[i]->geometry().right() + 4, labels[i + 1]->x())
          << labels[i]->text().toStdString() << " runs into " << labels[i + 1]->text().toStdString();
  }
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
    SCOPED_TRACE(box->text().toStdString());
    EXPECT_LE(box->sizeHint().width(), box->width());
  }
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    SCOPED_TRACE(button->text().toStdString());
    // The style's margin is needed on both sides: a text 60 wide with a margin of 4 needs a button
    // of at least 68.
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    EXPECT_LE(TextWidth(button, button->text()) + 2 * margin, button->width());
  }
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
    SCOPED_TRACE(group->title().toStdString());
    EXPECT_LE(TextWidth(group, group->title()) + 16, group->width());
  }
  for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
    const bool colours = qobject_cast<TColorBox*>(box) != nullptr;
    const std::vector<QString> items = Items(box);
    // Guards the use of english[i] below. Boxes without colours never look at that list.
    ASSERT_TRUE(!colours || items.size() == english.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(items[i].toStdString());
      // With room for 100, an English name of 110 excuses its translation, but one of 90 does not,
      // and a translation of 105 then fails.
      if (colours && TextWidth(box, english[i]) > ComboTextRoom(box)) continue;
      EXPECT_LE(TextWidth(box, items[i]), ComboTextRoom(box));
    }
  }
}

// Centred between the score and "A", with room to spare for a large score.
TEST_P(TranslatedLayout, StatusCaptionStaysCentredBetweenScoreAndAbout) {
  TStatusBar main;
  // Set before the statuses, so that each caption is checked beside a seven-digit score.
  main.ShowScore(9999999);
  for (const char* status : {"READY", "PLAYING", "PAUSE"}) {
    main.ShowStatusText(status);
    SCOPED_TRACE(main.LState->Caption().toStdString());
    EXPECT_EQ(main.LState->Caption(), QCoreApplication::translate("TFormMain", status));
    EXPECT_GE(main.LState->width(), TextWidth(main.LState, main.LState->Caption()));
    // Halving whole numbers drops a half for odd widths, hence the tolerance of one pixel.
    EXPECT_LE(std::abs(main.LState->x() + main.LState->width() / 2 - main.width() / 2), 1);
    EXPECT_LT(main.LScore->geometry().right() + 8, main.LState->x());
    EXPECT_LT(main.LState->geometry().right() + 8, main.LAbout->x());
  }
}

TEST_P(TranslatedLayout, HiscoreCaptionsFitTheirLabel) {
  THiscoreTable easy, medium, hard;
  // The global tables are swapped for local ones and must be put back before those go out of
  // scope. Only EXPECT checks stand in between, as a failing ASSERT would return early and leave
  // the globals dangling.
  const std::array<THiscoreTable*, 3> saved{HiscoresEasy, HiscoresMedium, HiscoresHard};
  HiscoresEasy = &easy;
  HiscoresMedium = &medium;
  HiscoresHard = &hard;
  TFormMain main;
  TFormHiscores hiscores(main);
  EXPECT_NE(hiscores.windowTitle(), QStringLiteral("Hiscores"));
  for (THiscoreTable* table : {HiscoresEasy, HiscoresMedium, HiscoresHard}) {
    hiscores.SelectTable(table);
    SCOPED_TRACE(hiscores.LLevel->Caption().toStdString());
    EXPECT_FALSE(hiscores.LLevel->Caption().endsWith(QStringLiteral("Hiscores")));
    // The shadow takes extra pixels beyond the text, so it counts towards the width.
    EXPECT_LE(TextWidth(hiscores.LLevel, hiscores.LLevel->Caption()) + hiscores.LLevel->ShadowSize(),
              hiscores.LLevel->width());
  }
  HiscoresEasy = saved[0];
  HiscoresMedium = saved[1];
  HiscoresHard = saved[2];
}

// An empty place's default name is painted in the language, as if the
// player had typed it.
TEST_P(TranslatedLayout, EmptyPlacesAreNamedInTheLanguage) {
  TFormMain main;
  TFormHiscores hiscores(main);
  // Paints a table of one entry whose score is always 5, so two images can differ only through the
  // name.
  const auto paint = [&](const std::string& name) {
    THiscoreTable table{{name, 5}};
    hiscores.SelectTable(&table);
    QImage image(hiscores.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels. Without the fill, the comparison of two images would
    // depend on chance.
    image.fill(Qt::white);
    QPainter canvas(&image);
    hiscores.PaintTable(canvas);
    canvas.end();
    // The table is local to this call, so the form must let go of it before it is destroyed.
    hiscores.SelectTable(nullptr);
    return image;
  };
  const QString translated = QCoreApplication::translate("TFormHiscores", "Player");
  EXPECT_NE(translated, QStringLiteral("Player"));
  EXPECT_EQ(paint(DefaultHiscoreName), paint(translated.toStdString()));
}

// The name prompt's own texts, its default name and Qt's buttons.
TEST_P(TranslatedLayout, NamePromptAsksInTheLanguage) {
  // In order: title, label, default name, accepting button, rejecting button. A language added to
  // the suite needs an entry here, or at() throws.
  const std::map<std::string, std::array<QString, 5>> expected{
      {"de", {"Glückwunsch!", "Gib deinen Namen ein:", "Noch ein Held", "OK", "Abbrechen"}},
      {"fr", {"Félicitations", "Entre ton nom\u00a0:", "Encore un héros", "OK", "Annuler"}},
      {"es", {"¡Enhorabuena!", "Escribe tu nombre:", "Otro héroe más", "Aceptar", "Cancelar"}}};
  TFormMain main;
  TFormHiscores hiscores(main);
  QString title, label, value;
  QStringList buttons;
  // Set up before AskName, which does not return until the prompt closes. The texts are copied out
  // because the prompt is not there to ask afterwards.
  OnModal<QInputDialog>([&](QInputDialog* prompt) {
    title = prompt->windowTitle();
    label = prompt->labelText();
    value = prompt->textValue();
    for (QPushButton* button : prompt->findChildren<QPushButton*>()) {
      buttons << button->text();
      EXPECT_LE(TextWidth(button, button->text()), button->width()) << button->text().toStdString();
    }
    // Ends the prompt as a cancel, which is why AskName is expected to return false.
    prompt->reject();
  });
  std::string name = DefaultPlayerName;
  EXPECT_FALSE(hiscores.AskName(name));
  const std::array<QString, 5>& words = expected.at(GetParam());
  EXPECT_EQ(title, words[0]);
  EXPECT_EQ(label, words[1]);
  EXPECT_EQ(value, words[2]);
  EXPECT_EQ(buttons, QStringList({words[3], words[4]}));
}

// The credit and the prompt end inside the title's frame (its inner edge at
// 697), as the English ones do.
TEST_P(TranslatedLayout, TitleTextsStayInsideTheFrame) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setBold(true);
  // Sized in pixels, not points, so the measured width does not change with the screen's
  // resolution.
  font.setPixelSize(29);
  const QString credit = QCoreApplication::translate("Title", "by Kelvadyne");
  EXPECT_NE(credit, QStringLiteral("by Kelvadyne"));
  // The text starts at x 320, so it may be at most 376 wide: 320 + 376 = 696.
  EXPECT_LT(320 + QFontMetrics(font).horizontalAdvance(credit), 697) << credit.toStdString();
  font.setBold(false);
  font.setPixelSize(13);
  const QString prompt = QCoreApplication::translate("Title", TitlePrompt);
  EXPECT_NE(prompt, QString::fromLatin1(TitlePrompt));
  EXPECT_LT(300 + QFontMetrics(font).horizontalAdvance(prompt), 697) << prompt.toStdString();
}

// These codes reach the tests through GetParam and choose the catalogue as well as the expected
// prompt texts.
INSTANTIATE_TEST_SUITE_P(Languages, TranslatedLayout, ::testing::Values("de", "fr", "es"));

// Under the tests' own English locale the program's texts are as written.
TEST(Untranslated, TextsStayEnglish) {
  // A plain test without the fixture, so no catalogue is loaded for it.
  TFormMain main;
  TBuiltSettings dialog(main);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Settings"));
  EXPECT_EQ(main.LState->Caption(), QStringLiteral("READY"));
  // QLocale() gives the default locale, so a language left set by an earlier test would show here.
  EXPECT_EQ(QLocale().language(), QLocale::C);
}

}  // namespace
