/*
 * Reads from a title's profile section which data file it is bound to and how many labels each row
 * makes, and checks the column names in its item texts against an opened source.
 */
#include "settings/DataBinding.h"

#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"

CString ReadDataFile(const CString& title) {
    // A path may be longer than the 259 bytes a profile string read keeps.
    return AfxGetApp()->Profile().GetStringUncut(title, kKeyDataFile, "");
}

int ReadDataCopies(const CString& title) {
    const int copies = ReadDecimal(title, kKeyDataCopies, kDefaultDataCopies);
    return copies < 1 ? 1 : copies;
}

// Goes through the items in index order and stops at the first name without a column.
std::optional<CString> MissingColumn(const CString& title, const CDataSource& source) {
    for (int index = 0; index < kItemCount; ++index) {
        const CString text = AfxGetApp()->GetProfileString(title, ItemName(index), "");
        for (const CString& name : ColumnPlaceholders(text))
            if (source.ColumnIndex(name) < 0)
                return name;
    }
    return std::nullopt;
}
