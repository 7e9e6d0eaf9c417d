/*
 * Builds a title's serial run from its stored serial text; a run from 5 to 7 numbers 3 labels, or
 * none without the placeholder.
 */
#include "settings/SerialRun.h"

#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"

CSerialRun SerialRunOf(const CString& title, std::int16_t start, std::int16_t last) {
    CSerialRun run;
    run.start = start;
    const CString text = AfxGetApp()->GetProfileString(title, SerialItemName(), kDefaultItemText);
    run.counting = !text.IsEmpty() && text.Find(kSerialPlaceholder) >= 0;
    run.numbered = run.counting ? NumberedLabels(start, last) : 0;
    return run;
}
