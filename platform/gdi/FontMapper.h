#pragma once
// Which installed font draws a face name that a user's file holds. The old platform's Japanese
// faces and its FixedSys and System fonts are mapped to the free fonts installed with the
// program (IPA fonts); any other face goes to fontconfig's best match that has Japanese glyphs.

#include "platform/text/String.h"

#include <optional>
#include <string>
#include <string_view>

struct MappedFace {
    std::string family; // installed family name, UTF-8
    bool bold = false;  // the face draws bold whatever the LOGFONT's weight says
    friend bool operator==(const MappedFace&, const MappedFace&) = default;
};

// The fixed table alone: the face name in UTF-8 (full-width or half-width letters, any ASCII
// case, spaces ignored); nullopt for a face the table does not know.
std::optional<MappedFace> KnownFace(std::string_view utf8Name);

// A face named with a leading "@" is the same face set in columns (the old platform's vertical
// faces): it maps to the family of the name without the "@".
bool IsVerticalFace(const CString& faceName);

// The face of a LOGFONT's lfFaceName (code page 932 bytes): the table first, then fontconfig.
// Results are kept for the life of the process: fontconfig matching costs far more than a draw.
MappedFace MapFaceName(const CString& faceName);
