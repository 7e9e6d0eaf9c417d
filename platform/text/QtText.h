#pragma once
// Private to the platform: where code page 932 bytes meet Qt's Unicode strings.

#include "platform/text/String.h"

#include <QString>
#include <optional>

QString ToQString(const CString& bytes);
// nullopt when a character has no code page 932 form. Characters that Unicode text and input
// methods give at other code points than code page 932's own (the wave dash U+301C for its
// U+FF5E, the minus sign U+2212, U+2016, U+2014, U+00A2, U+00A3, U+00AC) are taken in their code
// page 932 form.
std::optional<CString> FromQString(const QString& text);
// The text with those characters turned into their code page 932 forms (same length).
QString ToCp932Forms(QString text);
// The first character (a whole surrogate pair) that has no code page 932 form; empty if none.
QString FirstCharacterWithoutCp932Form(const QString& text);
