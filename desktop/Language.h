#pragma once
// The player's language: the game's own catalogue (compiled in under
// :/i18n) and Qt's catalogue for its standard buttons and the colour
// chooser, both chosen by the locale's languages (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG). Under an English or C locale none is loaded and every
// text stays as written in the code.

class QCoreApplication;

void LoadTranslations(QCoreApplication& app);
