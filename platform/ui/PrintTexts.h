/*
 * Message texts for printing, some of them printf formats: a caller must pass arguments in the
 * order and of the types that the % places ask for, a string for %s and an int for %d.
 */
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
inline constexpr const char* kTextLabelsTab = "ラベル";
inline constexpr const char* kTextFirstLabel = "最初に印刷するラベルの位置 (左上から横へ数えて):";
inline constexpr const char* kTextContinueNumbering =
    "続きの番号で印刷する (印刷が終わったら、次に使う番号を開始番号として保存)";
inline constexpr const char* kTextPreflightHead =
    "印刷する前に確かめたところ、次のことが見つかりました。\n\n";
inline constexpr const char* kTextPreflightAsk = "\nこのまま印刷しますか?";
// Takes two strings, the printer and the paper, then two doubles in millimetres shown with one
// decimal, as 210.0 x 297.0.
inline constexpr const char* kTextPaperMissing =
    "プリンタ %s には、このタイトルの用紙 %s (%.1f x %.1f mm) がありません。\n"
    "プリンタの用紙を確かめてください。";

// Above this many pages a print run asks before it starts.
inline constexpr int kPagesWithoutAsking = 1000;
