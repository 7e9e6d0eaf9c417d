#pragma once
// The reads every reader of a design makes, through the application object's profile calls:
// the current title's name, decimal values (string read, then the leading-integer rule) and
// integer values (integer read), all as 16-bit signed numbers.

#include "platform/text/String.h"

#include <cstdint>

// "CurTitle" of "Option", default "Default": the section every design value lives in.
CString ReadCurrentTitle();
// A decimal value: the stored text read with atoi's rule, wrapped to 16 bits.
std::int16_t ReadDecimal(const char* section, const char* key, const char* def);
// An integer value: the profile's 16-bit integer read, taken as signed.
std::int16_t ReadInteger(const char* section, const char* key, int def);
