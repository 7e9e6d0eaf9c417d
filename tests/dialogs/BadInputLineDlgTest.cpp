// Bad input through the decoration line dialog: numbers at and beyond the 16-bit limits and a
// pasted 10,000 digits in each of its five fields. The dialog checks nothing and stores what was
// typed; the drawing reads each value as a 16-bit number.
#include "dialogs/LineDlg.h"
#include "dialogs/LineDlgIds.h"

#include "DialogFixture.h"
#include "render/VylcardView.h"
#include "settings/ProfileAccess.h"

#include <QApplication>
#include <QClipboard>

namespace {
// Each test hands OnModal a callback that types and clicks OK, then calls DoModal, which runs it
// while the dialog is open. Once DoModal returns, the same profile key is read twice: as text, to
// see what was stored, and through ReadDecimal, to see the 16-bit number made of it.
constexpr int kWidth = LineDlgIds::IDC_WIDTH;
constexpr int kStartX = LineDlgIds::IDC_START_X;
constexpr int kStartY = LineDlgIds::IDC_START_Y;
constexpr int kEndX = LineDlgIds::IDC_END_X;
constexpr int kEndY = LineDlgIds::IDC_END_Y;

struct NumberCase {
    const char* typed;
    std::int16_t drawn; // what the drawing reads
};

class BadInputLineDlg : public DialogFixture {};

TEST_F(BadInputLineDlg, EveryFieldStoresWhatWasTypedAndTheDrawingReadsSixteenBits) {
    // Only the low 16 bits count, read as signed: 32768 is 0x8000, so -32768; 99999999999 is
    // 0x174876E7FF, whose low bits 0xE7FF are 59391, and 59391 - 65536 = -6145. A lone "-" and an
    // empty text read as 0.
    const NumberCase cases[] = {
        {"32767", 32767},       {"32768", -32768}, {"-32768", -32768},
        {"-32769", 32767},      {"65535", -1},     {"65536", 0},
        {"99999999999", -6145}, {"-", 0},          {"", 0},
    };
    const struct {
        int id;
        const char* key;
    } fields[] = {{kStartX, "Line2sx"},
                  {kStartY, "Line2sy"},
                  {kEndX, "Line2ex"},
                  {kEndY, "Line2ey"},
                  {kWidth, "Line2Width"}};
    CVylcardView view;
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.typed);
        CLineDlg dlg(&view);
        // The line number picks the key prefix, so 2 goes with the Line2 keys listed above.
        dlg.m_nLine = 2;
        m_ui->OnModal([&](CDialog& d) {
            for (const auto& f : fields)
                Retype(d, f.id, c.typed);
            Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        for (const auto& f : fields) {
            // The default "?" tells an absent key from one stored empty, which the "" case needs.
            EXPECT_EQ(m_app->GetProfileString("Default", f.key, "?"), CString(c.typed)) << f.key;
            EXPECT_EQ(ReadDecimal("Default", f.key, "?"), c.drawn) << f.key;
        }
    }
    EXPECT_TRUE(m_ui->MessageTexts().empty());
}

TEST_F(BadInputLineDlg, APasteOfTenThousandDigitsKeepsTheFirst259) {
    CVylcardView view;
    CLineDlg dlg(&view);
    dlg.m_nLine = 1;
    const QString digits(10000, QChar('9'));
    m_ui->OnModal([&](CDialog& d) {
        QLineEdit* edit = Control<QLineEdit>(d, kStartX);
        QApplication::clipboard()->setText(digits);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), digits.left(259));
        Click(d, IDOK);
    });
    dlg.DoModal();
    // One beep for the whole paste, not one for each digit dropped.
    EXPECT_EQ(m_ui->BeepCount(), 1);
    EXPECT_EQ(m_app->GetProfileString("Default", "Line1sx", "?"), CString(std::string(259, '9')));
    EXPECT_EQ(ReadDecimal("Default", "Line1sx", "?"), -1) << "10^259 - 1 modulo 65536 is 65535";
}
} // namespace
