#pragma once
// The benchmarks' dense sheet, written into the application's profile: 10 x 20 labels of
// 0.78 x 0.48 inch, all nine items with text on each (a serial number among them) and three
// decoration lines.

#include "platform/text/CodePage.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"

// weight: of every text; vertical: every item in a vertical face written down the page (shaped
// by HarfBuzz).
inline void WriteDenseSheet(CWinApp& app, int weight = 400, bool vertical = false) {
    const char* t = "Default";
    app.WriteProfileString(t, kKeyColumn, "10");
    app.WriteProfileString(t, kKeyLine, "20");
    app.WriteProfileString(t, kKeyWidth, "78");
    app.WriteProfileString(t, kKeyHeight, "48");
    app.WriteProfileString(t, kKeyGap, "2");
    app.WriteProfileString(t, kKeyInitial, "1");
    app.WriteProfileString(t, kKeyMax, "1000");
    for (int item = 0; item < kItemCount; ++item) {
        const CString& name = ItemName(item);
        app.WriteProfileString(t, name, item == kItemSerial ? CString("No.%i") : Sjis("見本ABC"));
        app.WriteProfileString(t, ItemKey(name, kSuffixXPos), FormatString("%d", 2 + item));
        app.WriteProfileString(t, ItemKey(name, kSuffixYPos), FormatString("%d", 4 * item));
        app.WriteProfileString(t, ItemKey(name, kSuffixFont),
                               FormatString("-%d 0 %d 0 %d 0 0 0 128 1 2 1 1 %d", 4 + item % 3,
                                            vertical ? 2700 : 0, weight, item * 40));
        app.WriteProfileString(t, ItemKey(name, kSuffixFontFace),
                               Sjis(vertical ? "@ＭＳ ゴシック" : "ＭＳ ゴシック"));
    }
    for (int line = 1; line <= 3; ++line) {
        app.WriteProfileString(t, LineKey(line, kSuffixLineSx), "1");
        app.WriteProfileString(t, LineKey(line, kSuffixLineSy), FormatString("%d", 10 * line));
        app.WriteProfileString(t, LineKey(line, kSuffixLineEx), "70");
        app.WriteProfileString(t, LineKey(line, kSuffixLineEy), FormatString("%d", 10 * line));
        app.WriteProfileInt(t, LineKey(line, kSuffixLineCol), 255 * line);
    }
}
