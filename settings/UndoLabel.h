#pragma once
// What an undo step changed, in the words the edit menu shows after "アンドゥ: ": the item and
// what of it ("タイトル1 の位置"), a decoration line, the layout, the title list, and so on, from
// the profile keys the step wrote. Code page 932.

#include "platform/profile/ProfileJournal.h"

#include <string>

std::string UndoLabelOf(const CProfileJournal::Step& step);
