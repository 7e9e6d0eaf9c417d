#pragma once
// Platform-private: a text laid out by the toolkit as a single line that never wraps, its top at
// y 0. The font's own layout of a text that needs fallback fonts (QtFont.h) and the search for
// what each glyph of it spells (GlyphSpelling.h) must see the same runs, so both lay out here.

#include <QTextLayout>

// Lays out layout's text (set by its constructor) and returns its line (invalid for no line).
QTextLine LayOutOneLine(QTextLayout& layout);
