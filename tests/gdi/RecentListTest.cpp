// The short list of per-font caches behind the glyph outlines and the bold glyph masks: each set
// is made once and found again, and the entries of all sets together stay within the bound.
#include "platform/gdi/RecentList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Set {
    int key;
    int uses = 0;
};

// Finds the set of key, counting the sets made.
Set& Use(CRecentList<Set>& list, int key, int& made) {
    Set& set = list.Find([&](const Set& s) { return s.key == key; },
                         [&] {
                             ++made;
                             return Set{key};
                         });
    ++set.uses;
    return set;
}

TEST(RecentList, MakesEachSetOnceAndFindsItAgain) {
    CRecentList<Set> list(100);
    int made = 0;
    for (int key : {1, 2, 1, 1, 3, 2, 3, 1})
        Use(list, key, made);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(Use(list, 1, made).uses, 5);
    EXPECT_EQ(Use(list, 2, made).uses, 3);
    EXPECT_EQ(Use(list, 3, made).uses, 3);
    EXPECT_EQ(made, 3);
}

TEST(RecentList, AtItsBoundItForgetsEverySetAndSaysSo) {
    CRecentList<Set> list(3);
    int made = 0;
    Use(list, 1, made);
    Use(list, 2, made);
    std::vector<bool> forgot;
    for (int i = 0; i < 7; ++i)
        forgot.push_back(list.CountEntry());
    // Three entries fit; the fourth starts again from none (and counts as the first).
    EXPECT_EQ(forgot, (std::vector<bool>{false, false, false, true, false, false, true}));
    EXPECT_EQ(Use(list, 1, made).uses, 1) << "the set was forgotten";
    EXPECT_EQ(made, 3);
    list.Clear();
    EXPECT_FALSE(list.CountEntry());
    EXPECT_EQ(Use(list, 2, made).uses, 1);
}

} // namespace
