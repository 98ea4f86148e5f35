#pragma once
#include <QStringList>

// The program speaks the first of the user's languages (QLocale::uiLanguages(), most wanted
// first) that it has a translation for, and Qt's own texts (standard buttons, file dialogs)
// follow it. English, or a language without a translation, leaves it in English. Returns the
// language chosen ("de"), or an empty text for English.
QString InstallTranslations(const QStringList& uiLanguages);

// Takes the translations away again, so the program speaks English.
void RemoveTranslations();
