#pragma once
// Command-line arguments as the toolkit's strings and back, without losing a byte: a file name
// need not be UTF-8, and a title that is not must be told apart from one that is.

#include <QString>

#include <string>
#include <string_view>

// Well-formed UTF-8 decoded as usual; each byte of an ill-formed sequence becomes the lone
// surrogate U+DC80 + (byte - 0x80), which no decoded text holds.
QString ArgToQString(std::string_view bytes);
// The exact bytes that ArgToQString read.
std::string QStringToArg(const QString& text);
// True when the bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing above
// U+10FFFF).
bool IsWellFormedUtf8(std::string_view bytes);
// The bytes for a message: printable ASCII and well-formed UTF-8 as they are, other bytes as \xNN.
std::string PrintableArg(std::string_view bytes);
