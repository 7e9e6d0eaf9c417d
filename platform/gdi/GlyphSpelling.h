#pragma once
// Platform-private: what each glyph of a shaped text spells, for a file that keeps text as text
// (a PDF's character map, so that a reader finds and copies the words). A glyph spells the
// characters it was shaped from: a ligature several, the vertical form of a bracket its
// bracket, a mark placed with its base's characters nothing of its own.

#include <QList>
#include <QString>
#include <QStringView>

class QFont;
struct ShapedText;

// Per run, per glyph of shaped, the characters the glyph stands for (views of shaped.text,
// valid while it is); an empty view where a
// glyph adds nothing to the text (the second glyph of one cluster) or its characters are not
// known. font: the font the text was laid out in when the toolkit's layout placed it (runs
// from fallback fonts), asked again here for the characters of each glyph.
QList<QList<QStringView>> GlyphSpelling(const ShapedText& shaped, const QFont& font);
// The same into spelling, whose lists keep their room for the next text.
void GlyphSpelling(const ShapedText& shaped, const QFont& font,
                   QList<QList<QStringView>>& spelling);
