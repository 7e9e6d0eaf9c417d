// Barcodes: what the encoder takes and refuses for each kind, and the drawing primitive's module
// grid: every module the same whole number of device pixels at any resolution, its pixels all
// the code's colour or all white.
#include "GdiTestSupport.h"

#include "platform/gdi/Barcode.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// One row of the encoder table. `name` becomes the test's suffix, so it has to be unique and made
// of letters and digits. `error` is read only when `taken` is false; a refused row needs a
// non-empty fragment there, because searching for "" succeeds in any string.
struct EncodeCase {
    const char* name;
    BarcodeKind kind;
    const char* text; // UTF-8
    bool taken;
    const char* error; // part of the reason when refused
};

class BarcodeEncode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(BarcodeEncode, TakesWhatTheKindCarriesAndRefusesTheRest) {
    // The text goes through Sjis first, so the encoder is given code page bytes and not the UTF-8
    // of the table.
    const EncodeCase& c = GetParam();
    const BarcodeResult r = EncodeBarcode(c.kind, Sjis(c.text));
    // When a row expected to pass is refused, the encoder's own reason is printed with the
    // failure.
    EXPECT_EQ(r.symbol.has_value(), c.taken) << r.error;
    if (c.taken) {
        ASSERT_TRUE(r.symbol);
        EXPECT_GT(r.symbol->columns, 0);
        // `dark` holds one entry for each module, light ones included, so its size is the full
        // columns times rows. The cast makes the product unsigned, like size().
        EXPECT_EQ(r.symbol->dark.size(),
                  static_cast<std::size_t>(r.symbol->columns) * r.symbol->rows);
        // Checks both directions: a bar code has exactly one row, and a matrix code must have a
        // row count other than one.
        EXPECT_EQ(r.symbol->rows == 1, !IsMatrixBarcode(c.kind));
    } else {
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

// The Ean13 rows share one number. For 490123456789 the digits in odd places add up to 24 and
// those in even places to 34; 24 + 3 * 34 = 126, so the check digit is 4. Hence 4901234567894 is
// taken and the same digits ending in 0 are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, BarcodeEncode,
    ::testing::Values(
        EncodeCase{"QrAscii", BarcodeKind::Qr, "FD-0001", true, ""},
        EncodeCase{"QrJapanese", BarcodeKind::Qr, "山田 太郎～", true, ""},
        EncodeCase{"DataMatrix", BarcodeKind::DataMatrix, "ABC 123", true, ""},
        EncodeCase{"Code128", BarcodeKind::Code128, "Disk-42 a/b", true, ""},
        EncodeCase{"Code128Japanese", BarcodeKind::Code128, "山田", false, "ASCII"},
        EncodeCase{"Code128HalfWidthKana", BarcodeKind::Code128, "ｱ", false, "ASCII"},
        EncodeCase{"Code39", BarcodeKind::Code39, "DISK-42 $/+%.", true, ""},
        EncodeCase{"Code39Lower", BarcodeKind::Code39, "disk", false, "capital letters"},
        EncodeCase{"Ean13Twelve", BarcodeKind::Ean13, "490123456789", true, ""},
        EncodeCase{"Ean13Thirteen", BarcodeKind::Ean13, "4901234567894", true, ""},
        EncodeCase{"Ean13WrongCheck", BarcodeKind::Ean13, "4901234567890", false, "check"},
        EncodeCase{"Ean13Letters", BarcodeKind::Ean13, "49012345678A", false, "12 digits"},
        EncodeCase{"Ean13Short", BarcodeKind::Ean13, "12345", false, "12 digits"},
        EncodeCase{"Nw7Bare", BarcodeKind::Nw7, "123-456", true, ""},
        EncodeCase{"Nw7Framed", BarcodeKind::Nw7, "a123b", true, ""},
        EncodeCase{"Nw7Letters", BarcodeKind::Nw7, "12X4", false, "NW7 takes"},
        EncodeCase{"Nw7OnlyStartStop", BarcodeKind::Nw7, "AB", false, "NW7 takes"},
        EncodeCase{"Empty", BarcodeKind::Qr, "", false, "empty"}),
    [](const auto& info) { return std::string(info.param.name); });

// Letter case does not matter in these samples, and JAN and Codabar are second names for Ean13 and
// Nw7. An unknown or empty name gives None instead of failing.
TEST(BarcodeKinds, NamesReadAsTheKeysHoldThem) {
    EXPECT_EQ(BarcodeKindFromName("qr"), BarcodeKind::Qr);
    EXPECT_EQ(BarcodeKindFromName("JAN"), BarcodeKind::Ean13);
    EXPECT_EQ(BarcodeKindFromName("Codabar"), BarcodeKind::Nw7);
    EXPECT_EQ(BarcodeKindFromName("DATAMATRIX"), BarcodeKind::DataMatrix);
    EXPECT_EQ(BarcodeKindFromName("PDF417"), BarcodeKind::None);
    EXPECT_EQ(BarcodeKindFromName(""), BarcodeKind::None);
    EXPECT_STREQ(BarcodeKindName(BarcodeKind::Nw7), "NW7");
}

// Sizes are in the units of MM_LOENGLISH, so the test turns them into pixels as value * dpi / 100.
struct GridCase {
    const char* name;
    BarcodeKind kind;
    const char* text;
    int dpi;
    int width, height; // hundredths of an inch
};

class BarcodeGrid : public ::testing::TestWithParam<GridCase> {};

// Drawn on a picture, every module is an exact square (or bar) of whole pixels in the code's
// colour where the symbol is dark and white where it is light.
TEST_P(BarcodeGrid, EveryModuleIsTheSameWholePixelsWide) {
    const GridCase& c = GetParam();
    const BarcodeResult r = EncodeBarcode(c.kind, Sjis(c.text));
    ASSERT_TRUE(r.symbol) << r.error;
    // `s` refers into `r`, so `r` has to stay alive for the rest of the test.
    const CBarcodeSymbol& s = *r.symbol;
    const bool matrix = IsMatrixBarcode(c.kind);
    const double boxW = c.width * c.dpi / 100.0;
    const double boxH = c.height * c.dpi / 100.0;
    // The cast rounds down, so whole modules never overrun the box: at 300 dpi a width of 151 is
    // 453 pixels, and a symbol of 100 columns would get 4 pixels a module, not 4.53.
    int module = static_cast<int>(boxW / s.columns);
    if (matrix)
        module = std::min(module, static_cast<int>(boxH / s.rows));
    // A box with fewer pixels than columns would give 0. Code39TooNarrow has 19.2 pixels for ten
    // characters, so its modules become one pixel wide and the symbol outgrows the box.
    module = std::max(1, module);

    // Room for the symbol even where one-pixel modules make it wider than its box.
    const int side =
        std::max((std::max(c.width, c.height) + 20) * c.dpi / 100, s.columns * module + c.dpi / 5);
    CImageSurface image(side, side, c.dpi, true);
    CDC* dc = image.DC();
    dc->SetMapMode(MM_LOENGLISH);
    const COLORREF ink = RGB(0, 0, 128);
    // In MM_LOENGLISH y grows upwards, so -3 lies 3 hundredths of an inch below the top edge.
    const CRect drawn = dc->DrawBarcode(7, -3, c.width, c.height, s, ink);
    // The corner snaps to the nearest pixel before the grid is laid out: 7 at 96 dpi is 6.72, so
    // column 7.
    const int left = static_cast<int>(std::lround(7 * c.dpi / 100.0));
    const int top = static_cast<int>(std::lround(3 * c.dpi / 100.0));
    // Matrix modules are square, while bars run the whole box height: 40 at 203 dpi is 81.2, so 81
    // pixels.
    const int rowHeight = matrix ? module : static_cast<int>(std::lround(boxH));
    int wrong = 0;
    for (int row = 0; row < s.rows; ++row)
        for (int col = 0; col < s.columns; ++col) {
            const COLORREF want = s.Dark(row, col) ? ink : RGB(255, 255, 255);
            for (int py = 0; py < rowHeight; ++py)
                for (int px = 0; px < module; ++px)
                    wrong +=
                        image.Pixel(left + col * module + px, top + row * rowHeight + py) != want;
        }
    // Mismatches are counted and reported once, so a shifted grid does not print a failure for
    // each pixel.
    EXPECT_EQ(wrong, 0) << "module " << module << " px";
    // Nothing past the symbol's last module.
    EXPECT_EQ(image.Pixel(left + s.columns * module, top), RGB(255, 255, 255));
    // The extent, rounded outwards from the pixels that the corner was snapped to.
    EXPECT_NEAR(drawn.left, 7, 1);
    EXPECT_NEAR(drawn.top, -3, 1);
    // The extent is in hundredths of an inch again. The second bound covers symbols wider than
    // their box, whose width is one pixel a column, with 1 added for rounding.
    EXPECT_LE(drawn.right - drawn.left, std::max(c.width, s.columns * 100 / c.dpi + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BarcodeGrid,
    ::testing::Values(GridCase{"Qr300", BarcodeKind::Qr, "https://example.org/disk/0042", 300, 80,
                               80},
                      GridCase{"Qr96", BarcodeKind::Qr, "FD-1", 96, 80, 80},
                      GridCase{"QrNotSquareBox", BarcodeKind::Qr, "FD-1", 203, 120, 50},
                      GridCase{"DataMatrix600", BarcodeKind::DataMatrix, "ABC", 600, 33, 33},
                      GridCase{"Code128At203", BarcodeKind::Code128, "DISK-0042", 203, 150, 40},
                      GridCase{"Ean13At300", BarcodeKind::Ean13, "490123456789", 300, 151, 50},
                      GridCase{"Code39TooNarrow", BarcodeKind::Code39, "ABCDEFGHIJ", 96, 20, 30},
                      GridCase{"Nw7At360", BarcodeKind::Nw7, "A1234B", 360, 100, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BarcodeDraw, TheRecordingKeepsTheSymbolAndItsModule) {
    const BarcodeResult r = EncodeBarcode(BarcodeKind::Code128, "AB12");
    ASSERT_TRUE(r.symbol);
    CRecordingDC dc(true, 300);
    dc.SetMapMode(MM_LOENGLISH);
    dc.DrawBarcode(10, -20, 150, 50, *r.symbol, RGB(255, 0, 0));
    ASSERT_EQ(dc.Barcodes().size(), 1u);
    const RecordedOp op = dc.Barcodes()[0];
    EXPECT_EQ(op.barcodeModules, r.symbol->dark);
    // 150 hundredths at 300 dpi are 450 pixels; the integer division rounds down as the drawing on
    // pixels does.
    EXPECT_EQ(op.barcodeModulePixels, 450 / r.symbol->columns);
    EXPECT_EQ(op.textColor, RGB(255, 0, 0));
    EXPECT_EQ(op.from, CPoint(10, -20));
    // The bottom edge is -20 - 50, since the height extends downwards from the top.
    EXPECT_EQ(op.to.y, -70);
    // An empty box draws nothing.
    dc.DrawBarcode(10, -20, 0, 50, *r.symbol, 0);
    EXPECT_EQ(dc.Barcodes().size(), 1u);
}

} // namespace
