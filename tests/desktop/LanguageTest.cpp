// The translations the game loads at start-up: its own catalogue and Qt's,
// chosen by the locale, and none under English or C.
#include "desktop/Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Loads the translations as the game does for a locale, and takes them away
// again afterwards.
class Loaded {
 public:
  explicit Loaded(const QLocale& locale) {
    QLocale::setDefault(locale);
    LoadTranslations(*QCoreApplication::instance());
  }
  ~Loaded() {
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
    QLocale::setDefault(QLocale::c());
  }
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;
};

QString Text(const char* context, const char* source) { return QCoreApplication::translate(context, source); }

TEST(LoadTranslations, PicksTheGamesAndQtsCatalogueOfTheLocalesLanguage) {
  const struct {
    const char* Locale;
    const char* Ready;
    const char* Cancel;  // Qt's standard button
    const char* ChooseColour;  // the colour chooser's title
  } cases[] = {
      {"de_DE", "BEREIT", "Abbrechen", "Farbauswahl"},
      {"fr_FR", "PRÊT", "Annuler", "Sélectionner une couleur"},
      {"es_ES", "LISTO", "Cancelar", "Selecciona color"},
      {"de_AT", "BEREIT", "Abbrechen", "Farbauswahl"},  // the language is enough
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Locale);
    const Loaded loaded{QLocale(QString::fromLatin1(c.Locale))};
    EXPECT_EQ(Text("TFormMain", "READY"), QString::fromUtf8(c.Ready));
    EXPECT_EQ(Text("QPlatformTheme", "Cancel"), QString::fromUtf8(c.Cancel));
    EXPECT_EQ(Text("QColorDialog", "Select Color"), QString::fromUtf8(c.ChooseColour));
    EXPECT_EQ(QLocale().language(), QLocale(QString::fromLatin1(c.Locale)).language()) << "the help's language";
  }
}

TEST(LoadTranslations, LeavesEnglishAndTheCLocaleAsWritten) {
  for (const char* locale : {"C", "en_US", "en_GB", "ja_JP"}) {
    SCOPED_TRACE(locale);
    const Loaded loaded{QLocale(QString::fromLatin1(locale))};
    EXPECT_EQ(Text("TFormMain", "READY"), QStringLiteral("READY"));
    EXPECT_EQ(Text("TFormSettings", "Cancel"), QStringLiteral("Cancel"));
    if (!QString::fromLatin1(locale).startsWith(u"ja")) {  // a language the game does not speak
      EXPECT_EQ(Text("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
  }
}

}  // namespace
