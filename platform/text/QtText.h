#pragma once
// Private to the platform: where code page 932 bytes meet Qt's Unicode strings.

#include "platform/text/String.h"

#include <QString>
#include <optional>

QString ToQString(const CString& bytes);
// nullopt when a character has no code page 932 form.
std::optional<CString> FromQString(const QString& text);
