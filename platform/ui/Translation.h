#pragma once
// Texts of the command line (--help) in the user's language: the translations built from
// i18n/*.ts into each executable, chosen by the locale (LC_ALL, LC_MESSAGES, LANG), with the
// English text when there is none for it. Needs no display and no running application.

#include <string>

// The translation of `key` in `context` for the user's locale, UTF-8; `english` when none.
std::string AfxTranslatedText(const char* context, const char* key, const char* english);
