/*
 * Cuts a separated string into its non-empty pieces in one pass.
 */
#include "settings/TitleList.h"

#include "settings/KeySchema.h"

std::vector<CString> SplitTitleList(const CString& list) {
    std::vector<CString> names;
    for (int start = 0; start < list.GetLength();) {
        int end = list.Find(kTitleListSeparator, start);
        // Text after the last separator still counts as a name.
        if (end < 0)
            end = list.GetLength();
        if (end > start)
            names.push_back(list.Mid(start, end - start));
        start = end + 1;
    }
    return names;
}
