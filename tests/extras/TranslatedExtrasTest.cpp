// The help and the about box in each of the program's languages: the help
// page of the language, the help window's own texts, and the about box's
// lines inside its rounded panel.
#include "extras/fAbout.h"
#include "extras/fHelp.h"

#include "desktop/Resources.h"
#include "tests/common/Language.h"
#include "widgets/KvControls.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QString HelpPage() {
  InitResources();
  QFile page(QString::fromLatin1(HelpResourcePath));
  return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

struct TCase {
  const char* Language;
  const char* HelpTitle;  // the page's
  const char* Window;     // the help window's title
  const char* Close;      // its button
};

class TranslatedExtras : public ::testing::TestWithParam<TCase> {
 protected:
  TTranslated Language{QString::fromLatin1(GetParam().Language)};
};

TEST_P(TranslatedExtras, HelpComesInTheLanguage) {
  ASSERT_TRUE(Language.Loaded);
  const QString page = HelpPage();
  EXPECT_TRUE(page.contains(QStringLiteral("<title>%1</title>").arg(QString::fromUtf8(GetParam().HelpTitle))))
      << page.left(200).toStdString();
  EXPECT_FALSE(page.contains(QStringLiteral("Press SPACE to start the game")));
  const TFormHelp form;
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8(GetParam().Window));
  const auto* close = form.findChild<QPushButton*>(QStringLiteral("BClose"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), QString::fromUtf8(GetParam().Close));
}

// Every line of the box stays clear of its 10-pixel navy rim.
TEST_P(TranslatedExtras, AboutBoxLinesStayInsideThePanel) {
  const TFormAbout form(nullptr, false);
  for (const QLabel* label : form.findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;  // a picture
    SCOPED_TRACE(label->text().toStdString());
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_GE(label->x(), 10);
    EXPECT_LE(label->geometry().right(), TFormAbout::ClientWidth - 11);
  }
  for (const TKvLabel* link : form.findChildren<TKvLabel*>()) {
    SCOPED_TRACE(link->Caption().toStdString());
    EXPECT_GE(link->x(), 10);
    EXPECT_LE(link->geometry().right(), TFormAbout::ClientWidth - 11);
  }
  EXPECT_TRUE(form.KvLabel3->Caption().startsWith(QCoreApplication::translate("TFormAbout", "E-Mail: ")));
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedExtras,
                         ::testing::Values(TCase{"de", "Vornask-Hilfe", "Hilfe", "Genug..."},
                                           TCase{"fr", "Aide de Vornask", "Aide", "Ça suffit..."},
                                           TCase{"es", "Ayuda de Vornask", "Ayuda", "Basta..."}),
                         [](const auto& info) { return std::string(info.param.Language); });

TEST(UntranslatedHelp, IsTheEnglishPage) {
  EXPECT_TRUE(HelpPage().contains(QStringLiteral("<title>Vornask help</title>")));
}

}  // namespace
