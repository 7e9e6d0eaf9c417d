// Bad input through the item input dialog, as a user gives it: pastes of 10,000 characters, of
// control characters and line breaks, of characters code page 932 cannot hold, and numbers at
// and beyond the 16-bit limits in its numeric fields. What the field shows, what reaches the
// profile, and what the drawing makes of it.
#include "ItemDlgFixture.h"

#include "platform/profile/ProfileStore.h"
#include "settings/ProfileAccess.h"

#include <QApplication>
#include <QClipboard>

namespace {
class BadInputItemDlg : public ItemDlgFixture {
protected:
    // Pastes text into a field with Ctrl+V, replacing what it held.
    void Paste(int id, const QString& text) {
        QLineEdit* edit = Control<QLineEdit>(*m_dlg, id);
        QApplication::clipboard()->setText(text);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    // The stored value as another program reading the file finds it, whole.
    CString Stored(const char* section, const char* utf8Key) {
        return CProfileStore(ProfilePath()).GetStringUncut(section, Sjis(utf8Key), "(missing)");
    }
};

struct PasteCase {
    const char* name;
    QString pasted;
    QString shown; // the field afterwards
    int beeps;
};

class BadInputPaste : public BadInputItemDlg, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(BadInputPaste, FieldHoldsWhatFitsAndTheFileHoldsTheField) {
    const PasteCase& c = GetParam();
    WriteFile("[Option]\r\nCurTitle=FD\r\n[FD]\r\nタイトル1=前\r\nColumn=2\r\n");
    CItemDlg& d = Open();
    Paste(kContent, c.pasted);
    EXPECT_EQ(EditText(d, kContent), c.shown);
    EXPECT_EQ(m_ui->BeepCount(), c.beeps);
    EXPECT_TRUE(m_ui->MessageTexts().empty());
    const CString stored = Stored("FD", "タイトル1");
    EXPECT_LE(stored.GetLength(), CProfileStore::kReadLimit);
    EXPECT_EQ(Cp932ToUtf8(stored), c.shown.toStdString()) << "the file holds what the field shows";
    // Whatever the text held, the file gained no section and no key: "CurTitle" and the layout
    // read as before, and the label draws.
    const std::string bytes = FileBytes();
    EXPECT_EQ(bytes.find("[Option]"), bytes.rfind("[Option]"));
    EXPECT_EQ(ReadCurrentTitle(), CString("FD"));
    EXPECT_EQ(ReadDecimal("FD", "Column", "?"), 2);
    DrawSheet();
}

const QString kTenThousand = QString(10000, QChar(0x3042)); // "あ", two bytes each
const QString kMixed = [] {
    QString s;
    for (int i = 0; i < 5000; ++i)
        s += i % 2 ? QString::fromUtf8("字") : QString("a");
    return s;
}();

INSTANTIATE_TEST_SUITE_P(
    Pastes, BadInputPaste,
    ::testing::Values(
        // 259 bytes: 129 whole characters, the 130th does not fit; one beep for the paste.
        PasteCase{"TenThousandDoubleByteCharacters", kTenThousand, kTenThousand.left(129), 1},
        // "a字" is three bytes: 86 pairs are 258 bytes, then one more "a".
        PasteCase{"TenThousandMixedCharacters", kMixed, kMixed.left(173), 1},
        // Characters code page 932 cannot hold refuse the whole paste; the field keeps its text.
        PasteCase{"OutsideCodePage932", QString::fromUtf8("見出し😀"), QString::fromUtf8("前"), 1},
        PasteCase{"HangulOutsideCodePage932", QString::fromUtf8("한"), QString::fromUtf8("前"), 1},
        // Control characters are characters of code page 932: kept and stored as they are.
        PasteCase{"ControlCharacters",
                  QString("A\tB\x01"
                          "C\x1b"),
                  QString("A\tB\x01"
                          "C\x1b"),
                  0},
        // Line breaks stay in the text; the profile stores them in its escaped form, so the
        // pasted "section" and "key" never become lines of the file.
        PasteCase{"LineBreaksAndASection", QString("X\r\n[Option]\r\nCurTitle=Evil\n"),
                  QString("X\r\n[Option]\r\nCurTitle=Evil\n"), 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct PositionCase {
    const char* pasted;
    bool refused; // beep, "不正な値です", the field back to "10"
    int drawnAt;  // the position the drawing reads
};

// The position fields check the number they read (16 bits, as the old program's atoi gave it),
// so a pasted number that wraps into 0 ... 358 is taken; what is taken is stored as pasted.
TEST_F(BadInputItemDlg, PositionsAtAndBeyondTheSixteenBitLimits) {
    const PositionCase cases[] = {
        {"358", false, 358},
        {"32767", true, 10},
        {"32768", true, 10},
        {"-32768", true, 10},
        {"-32769", true, 10},
        {"65535", true, 10},
        {"65536", false, 0},
        {"65546", false, 10},
        {"-65526", false, 10},
        {"99999999999", true, 10},
        {"0000000000000000000000358", false, 358},
        {"+5", false, 5},
        {" 7", false, 7},
        {"0x10", false, 0},
    };
    WriteFile("[Default]\r\nタイトル1=A\r\n");
    CItemDlg& d = Open();
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.pasted);
        m_ui->Clear();
        Paste(kXPos, c.pasted);
        EXPECT_EQ(m_ui->BeepCount(), c.refused ? 1 : 0);
        EXPECT_EQ(m_ui->MessageTexts().size(), c.refused ? 1u : 0u);
        EXPECT_EQ(EditText(d, kXPos), c.refused ? QString("10") : QString(c.pasted));
        Click(d, kViewUpdate);
        EXPECT_EQ(Stored("Default", "タイトル1xpos"), CString(c.refused ? "10" : c.pasted));
        EXPECT_EQ(ReadDecimal("Default", Sjis("タイトル1xpos"), "?"), c.drawnAt);
    }
}

// The serial range is not checked: the values are stored as typed, read as 16 bits, and the
// numbers drawn wrap past 32767 as the 16-bit counter did.
TEST_F(BadInputItemDlg, SerialRangeBeyondTheSixteenBitLimits) {
    WriteFile("[Default]\r\nシリアル=No.%i\r\nColumn=2\r\nLine=2\r\n");
    CItemDlg& d = Open();
    DoubleClickItem("シリアル");
    Paste(kInitial, "32766");
    Paste(kMax, "99999");
    Click(d, kViewUpdate);
    EXPECT_TRUE(m_ui->MessageTexts().empty());
    EXPECT_EQ(Stored("Default", "Initial"), CString("32766"));
    EXPECT_EQ(Stored("Default", "Max"), CString("99999"));
    EXPECT_EQ(ReadDecimal("Default", "Max", "?"), static_cast<std::int16_t>(99999 - 65536));

    // With Max 32767 the counter of the whole sheet wraps from 32767 to -32768.
    m_app->Profile().Revalidate();
    m_view->m_bItemDlgOpen = FALSE; // the whole sheet
    Paste(kMax, "32767");
    Click(d, kViewUpdate);
    m_app->Profile().Revalidate();
    CRecordingDC dc;
    m_view->OnDraw(&dc);
    std::vector<std::string> serials;
    for (const auto& op : dc.Texts())
        if (op.text.view().rfind("No.", 0) == 0)
            serials.push_back(op.text.bytes());
    EXPECT_EQ(serials,
              (std::vector<std::string>{"No.32766", "No.32767", "No.-32768", "No.-32767"}));
}
} // namespace
