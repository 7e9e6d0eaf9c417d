// An item drawn as its barcode: the symbol of its text (after "%i") at the item's point in its
// colour and size, nothing at all when the kind cannot carry the text, and the text as before
// without the key.
#include "ViewFixture.h"

#include "platform/gdi/Barcode.h"

namespace {

using BarcodeItem = ViewFixture;

TEST_F(BarcodeItem, TheSymbolOfTheTextAtTheItemsPointInItsSize) {
    WriteTitle("Column", "2");
    WriteTitle("Line", "1");
    WriteTitle("Max", "5");
    WriteItemText(kItemSerial, "No%i");
    WriteItem(kItemSerial, "Barcode", "code128");
    WriteItem(kItemSerial, "xpos", "20");
    WriteItem(kItemSerial, "ypos", "30");
    WriteItem(kItemSerial, "BarcodeHeight", "40");
    WriteItemText(kItemTitle1, "plain");
    CRecordingDC dc(false, 300);
    Draw(dc);
    const std::vector<RecordedOp> codes = dc.Barcodes();
    ASSERT_EQ(codes.size(), 2u);
    for (int label = 0; label < 2; ++label) {
        const BarcodeResult want =
            EncodeBarcode(BarcodeKind::Code128, CString(("No" + std::to_string(label)).c_str()));
        ASSERT_TRUE(want.symbol);
        EXPECT_EQ(codes[label].barcodeModules, want.symbol->dark) << label;
        // The label origin (0.15 from the page's left, 0.05 below its top) plus the item's place.
        EXPECT_EQ(codes[label].from, CPoint(15 + label * 285 + 20, -5 - 30)) << label;
        EXPECT_EQ(codes[label].from.y - codes[label].to.y, 40) << label; // BarcodeHeight
        EXPECT_LE(codes[label].to.x - codes[label].from.x, 150);         // the default width
    }
    // The serial item is no text any more; the other items are.
    EXPECT_EQ(TextsOf(dc), (std::vector<std::string>{"plain", "plain"}));
    EXPECT_TRUE(View().m_drawProblems.empty());
}

TEST_F(BarcodeItem, ATextTheKindCannotCarryDrawsNothingAndIsKeptOnce) {
    WriteTitle("Column", "3");
    WriteTitle("Line", "1");
    WriteItemText(kItemTitle1, "12345");
    WriteItem(kItemTitle1, "Barcode", "EAN13");
    WriteItemText(kItemTitle2, "other");
    CRecordingDC dc;
    Draw(dc);
    EXPECT_TRUE(dc.Barcodes().empty());
    EXPECT_EQ(TextsOf(dc), (std::vector<std::string>{"other", "other", "other"}));
    ASSERT_EQ(View().m_drawProblems.size(), 1u);
    EXPECT_EQ(View().m_drawProblems[0].item, ItemName(kItemTitle1));
    EXPECT_EQ(View().m_drawProblems[0].text, CString("12345"));
    EXPECT_EQ(View().m_drawProblems[0].reason,
              "not drawn as EAN13 (EAN13 takes 12 digits, or 13 with the check digit)");
}

TEST_F(BarcodeItem, AnUnknownKindLeavesTheText) {
    WriteTitle("Column", "1");
    WriteTitle("Line", "1");
    WriteItemText(kItemTitle1, "12345");
    WriteItem(kItemTitle1, "Barcode", "PDF417");
    CRecordingDC dc;
    Draw(dc);
    EXPECT_TRUE(dc.Barcodes().empty());
    EXPECT_EQ(TextsOf(dc), (std::vector<std::string>{"12345"}));
}

} // namespace

namespace {
TEST_F(BarcodeItem, TheWindowTellsAProblemInItsOwnWords) {
    const CVylcardView::CDrawProblem code{ItemName(kItemTitle1), "12345", "not drawn", "EAN13"};
    EXPECT_EQ(Cp932ToUtf8(CVylcardView::DrawProblemText(code)),
              "項目「タイトル1」の内容「12345」は EAN13 にできません。");
    const CVylcardView::CDrawProblem picture{"Image2", "/x/logo.png", "picture not drawn", ""};
    EXPECT_EQ(Cp932ToUtf8(CVylcardView::DrawProblemText(picture)),
              "画像 Image2 のファイル「/x/logo.png」を読めません。");
}
} // namespace
