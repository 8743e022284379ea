#pragma once
// Languages for the tests.
//
// SpeakEnglish: every test program, and the game it starts, reads its texts
// as written in the code, whatever the locale of the shell that runs the
// tests: a translation or a translated help page would follow LANG,
// LANGUAGE, LC_ALL or LC_MESSAGES.
//
// TTranslated: for the life of the object, the program's texts come in one
// of its languages ("de"), from the catalogue compiled into the program, and
// Qt's own (its standard buttons) in the same language.

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>

inline void SpeakEnglish() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
  setenv("LANG", "C.UTF-8", 1);
}

class TTranslated {
 public:
  explicit TTranslated(const QString& language) {
    Loaded = FTranslator.load(QStringLiteral(":/i18n/vornask_") + language) &&
             QCoreApplication::installTranslator(&FTranslator);
    if (FQt.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(&FQt);
    QLocale::setDefault(QLocale(language));
  }
  ~TTranslated() {
    QCoreApplication::removeTranslator(&FTranslator);
    QCoreApplication::removeTranslator(&FQt);
    QLocale::setDefault(QLocale::c());
  }
  TTranslated(const TTranslated&) = delete;
  TTranslated& operator=(const TTranslated&) = delete;

  bool Loaded = false;

 private:
  QTranslator FTranslator;
  QTranslator FQt;
};
