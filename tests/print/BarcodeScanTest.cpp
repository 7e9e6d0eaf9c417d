// Every printed symbol scans: runs with a barcode item of each kind go to PNG pages at 300 dpi
// and to PDF pages rendered at 300 dpi, each label is cut out of the page and read back with
// ZXing, and what it reads must be that label's text. Texts a kind cannot carry are told,
// naming the item, and leave their label without a code.
#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <sys/stat.h>

using namespace printtest;

namespace {

constexpr int kDpi = 300;

struct ScanCase {
    const char* name;
    const char* kind;
    const char* item;                  // the item drawn as the code (UTF-8)
    const char* text;                  // its text
    std::vector<std::string> rows;     // the data file's "code" column; none: no data file
    std::vector<std::string> expected; // what each label reads, in label order
    const char* size = "";             // "W H" in hundredths of an inch, "" for the default
};

class BarcodeScan : public ProfileFixture, public ::testing::WithParamInterface<ScanCase> {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        const ScanCase& c = GetParam();
        TitleKeys keys = SerialSheet();
        keys["Max"] = "32767";
        keys["シリアルypos"] = "200"; // clear of the symbols
        keys["タイトル1"] = "";
        keys[c.item] = c.text;
        keys[std::string(c.item) + "xpos"] = "20";
        keys[std::string(c.item) + "ypos"] = "20";
        keys[std::string(c.item) + "Barcode"] = c.kind;
        if (*c.size != '\0') {
            const std::string size = c.size;
            keys[std::string(c.item) + "BarcodeWidth"] = size.substr(0, size.find(' '));
            keys[std::string(c.item) + "BarcodeHeight"] = size.substr(size.find(' ') + 1);
        }
        WriteProfile(m_profile, keys);
        if (!c.rows.empty()) {
            std::string csv = "code\n";
            for (const std::string& row : c.rows)
                csv += "\"" + row + "\"\n";
            m_data = m_dir + "/codes.csv";
            std::ofstream(m_data, std::ios::binary) << csv;
        }
    }
    // What ZXing reads in label `index` (row by row, 2 across) of a 300 dpi page picture.
    std::string ReadLabel(const std::string& page, int index) {
        const int column = index % 2;
        const int row = index / 2;
        // Labels 3.00 x 2.50 inch, 0.10 apart, the sheet 0.10 from the left and 0.05 from the
        // top; the label origin 0.05 right of its left edge, the code 0.20 across and down from
        // it. The reader looks from the picture's middle outwards for Data Matrix codes, so the
        // cut is the code's box with 0.15 inch around it.
        const ScanCase& c = GetParam();
        int width =
            std::string(c.kind).find("QR") == 0 || std::string(c.kind) == "DATAMATRIX" ? 80 : 150;
        int height = width == 80 ? 80 : 50;
        if (*c.size != '\0') {
            const std::string size = c.size;
            width = std::stoi(size.substr(0, size.find(' ')));
            height = std::stoi(size.substr(size.find(' ') + 1));
        }
        const int x = (10 + column * 310 + 5 + 20 - 15) * kDpi / 100;
        const int y = (5 + row * 260 + 20 - 15) * kDpi / 100;
        const std::string label = m_dir + "/label-" + std::to_string(index) + ".png";
        RunCommand("convert " + Quote(page) + " -crop " +
                       std::to_string((width + 30) * kDpi / 100) + "x" +
                       std::to_string((height + 30) * kDpi / 100) + "+" + std::to_string(x) + "+" +
                       std::to_string(y) + " +repage " + Quote(label),
                   m_dir + "/convert.err");
        // Without downscaling first: Debian's reader stops on an assertion for some linear
        // codes when it scales; Data Matrix codes are found only with it.
        std::string read = Decoded(label, "-noscale ");
        return read.empty() ? Decoded(label, "") : read;
    }
    // The text ZXing reads in a picture ("Text:       "..."" of its report), or "".
    std::string Decoded(const std::string& picture, const std::string& options) {
        const std::string out =
            RunCommand("ZXingReader " + options + Quote(picture), m_dir + "/zxing.err").out;
        const std::size_t at = out.find("Text:");
        if (at == std::string::npos)
            return "";
        const std::size_t open = out.find('"', at);
        const std::size_t close = out.find("\"\n", open + 1);
        return open == std::string::npos || close == std::string::npos
                   ? ""
                   : out.substr(open + 1, close - open - 1);
    }
    std::vector<std::string> Args(const std::string& output) {
        std::vector<std::string> args = {"--profile", m_profile, "--pages", "1", "-o", output};
        if (!m_data.empty()) {
            args.push_back("--data");
            args.push_back(m_data);
        }
        return args;
    }
    std::vector<std::string> ReadLabels(const std::string& page) {
        std::vector<std::string> read;
        for (std::size_t i = 0; i < GetParam().expected.size(); ++i)
            read.push_back(ReadLabel(page, static_cast<int>(i)));
        return read;
    }
    std::string m_data;
};

TEST_P(BarcodeScan, EveryLabelOfAPngPageReadsItsText) {
    const std::string png = m_dir + "/page.png";
    const ToolResult r = RunTool(Args(png), m_dir + "/tool.err");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadLabels(png), GetParam().expected);
}

TEST_P(BarcodeScan, EveryLabelOfAPdfPageReadsItsText) {
    const std::string pdf = m_dir + "/run.pdf";
    const ToolResult r = RunTool(Args(pdf), m_dir + "/tool.err");
    ASSERT_EQ(r.status, 0) << r.err;
    RunCommand("pdftoppm -r " + std::to_string(kDpi) + " -png -singlefile " + Quote(pdf) + " " +
                   Quote(m_dir + "/pdfpage"),
               m_dir + "/pdftoppm.err");
    EXPECT_EQ(ReadLabels(m_dir + "/pdfpage.png"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BarcodeScan,
    ::testing::Values(
        ScanCase{"Qr",
                 "QR",
                 "タイトル1",
                 "%{code}",
                 {"FD-001", "山田 太郎", "https://example.org/disk?id=7"},
                 {"FD-001", "山田 太郎", "https://example.org/disk?id=7"}},
        ScanCase{"QrSmall", "QR", "タイトル1", "%{code}", {"DISK 42"}, {"DISK 42"}, "40 40"},
        ScanCase{"DataMatrix",
                 "DATAMATRIX",
                 "タイトル1",
                 "%{code}",
                 {"ABC-1", "disk 2", "X"},
                 {"ABC-1", "disk 2", "X"}},
        ScanCase{"Code128",
                 "CODE128",
                 "タイトル1",
                 "%{code}",
                 {"Disk-001", "a/b 42", "Z"},
                 {"Disk-001", "a/b 42", "Z"}},
        ScanCase{"Code39",
                 "CODE39",
                 "タイトル1",
                 "%{code}",
                 {"DISK-001", "AB 42", "Z9"},
                 {"DISK-001", "AB 42", "Z9"}},
        ScanCase{"Ean13",
                 "EAN13",
                 "タイトル1",
                 "%{code}",
                 {"490123456789", "4512345678906", "978402013184"},
                 {"4901234567894", "4512345678906", "9784020131845"}},
        ScanCase{
            "Jan", "JAN", "タイトル1", "%{code}", {"4901234567894"}, {"4901234567894"}, "120 40"},
        ScanCase{"Nw7",
                 "NW7",
                 "タイトル1",
                 "%{code}",
                 {"123456", "A98-76B", "c1.5d"},
                 {"123456", "98-76", "1.5"}},
        // The serial item's number, label by label, without a data file.
        ScanCase{"SerialCode128",
                 "CODE128",
                 "シリアル",
                 "S-%i",
                 {},
                 {"S-1", "S-2", "S-3", "S-4", "S-5", "S-6"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    const char* kind;
    const char* text;
    const char* reason;
};

class BarcodeRefused : public ProfileFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(BarcodeRefused, ToldNamingTheItemAndNeverDrawnAsAnotherCode) {
    const RefusedCase& c = GetParam();
    TitleKeys keys = SerialSheet();
    keys["タイトル1"] = c.text;
    keys["タイトル1Barcode"] = c.kind;
    WriteProfile(m_profile, keys);
    const std::string png = m_dir + "/page.png";
    const ToolResult r = RunTool(
        {"--profile", m_profile, "--pages", "1", "-o", png, "--dpi", "100"}, m_dir + "/tool.err");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("item 'タイトル1'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string("text '") + c.text + "'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    // Told once, though every label has it.
    EXPECT_EQ(r.err.find("item 'タイトル1'"), r.err.rfind("item 'タイトル1'")) << r.err;
    // The rest of the page printed, and no code of any kind is on it.
    const std::string read =
        RunCommand("ZXingReader -1 -noscale " + Quote(png), m_dir + "/zxing.err").out;
    EXPECT_NE(read.find("None"), std::string::npos) << read;
    const std::string text = RunCommand("convert " + Quote(png) + " -format %c histogram:info:- ",
                                        m_dir + "/convert.err")
                                 .out;
    EXPECT_NE(text.find("black"), std::string::npos) << "the serial numbers are printed";
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, BarcodeRefused,
    ::testing::Values(
        RefusedCase{"Ean13Letters", "EAN13", "49012345678X", "EAN13 takes 12 digits"},
        RefusedCase{"Ean13WrongCheckDigit", "EAN13", "4901234567890", "not drawn as EAN13"},
        RefusedCase{"Code39Lowercase", "CODE39", "disk-1", "CODE39 takes digits, capital"},
        RefusedCase{"Code128Japanese", "CODE128", "見出し", "CODE128 takes ASCII"},
        RefusedCase{"Nw7Letters", "NW7", "12X34", "NW7 takes digits"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
