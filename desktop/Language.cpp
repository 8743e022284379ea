#include "desktop/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QTranslator* Install(QCoreApplication& app, const QString& name, const QString& folder) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(), name, QStringLiteral("_"), folder) &&
      QCoreApplication::installTranslator(translator))
    return translator;
  delete translator;
  return nullptr;
}

}  // namespace

void LoadTranslations(QCoreApplication& app) {
  Install(app, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // The first of the player's languages the game speaks, which LANGUAGE
  // may put before the locale's own: the resources' language too, so the
  // help comes in the language of the rest.
  if (const QTranslator* own = Install(app, QStringLiteral("vornask"), QStringLiteral(":/i18n")))
    QLocale::setDefault(QLocale(own->language()));
}
