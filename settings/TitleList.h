#pragma once
// The stored title list: every name followed by "|", the last one too ("A|B|Default|").

#include "platform/text/String.h"

#include <vector>

// The names of a stored list, in order: runs of "|" separate as one and empty names, also at the
// start and the end, are dropped. Duplicates are kept; the title list dialog drops them.
std::vector<CString> SplitTitleList(const CString& list);
