#pragma once
// The printing framework's own messages, in UTF-8 (shown through Sjis).

inline constexpr const char* kTextNoPages =
    "このタイトルには印刷するページがありません。\n最大ページ数を 1 以上にしてください。";
inline constexpr const char* kTextManyPages = "%d ページを印刷します。よろしいですか?";
inline constexpr const char* kTextCorrectionUnreadable =
    "プリンタ %s の位置補正の設定が読み取れません。\n補正せずに印刷します。";
inline constexpr const char* kTextPrinterFailed = "プリンタ %s で印刷できませんでした。\n%s";
inline constexpr const char* kTextPrinting = "印刷中";
inline constexpr const char* kTextPrintingPage = "%s\nページ %d を印刷しています (%d / %d)";
inline constexpr const char* kTextCancel = "キャンセル";

// Above this many pages a print run asks before it starts.
inline constexpr int kPagesWithoutAsking = 1000;
