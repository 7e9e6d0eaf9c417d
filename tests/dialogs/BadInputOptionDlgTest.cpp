// Bad input through the options dialog beyond what its own tests cover (negative counts and
// sizes, 32767 and one past it): the gap and the offsets, which the dialog never checks, at and
// beyond the 16-bit limits, and a pasted count that wraps to zero. Stored as typed; the sheet
// reads 16 bits and still draws.
#include "dialogs/OptionDlg.h"
#include "dialogs/OptionDlgIds.h"

#include "DialogFixture.h"
#include "platform/gdi/RecordingDC.h"
#include "render/VylcardView.h"
#include "settings/ProfileAccess.h"

#include <QApplication>
#include <QClipboard>

namespace {
constexpr int kColumn = OptionDlgIds::IDC_COLUMN;
constexpr int kGap = OptionDlgIds::IDC_GAP;
constexpr int kTop = OptionDlgIds::IDC_TOP;
constexpr int kLeft = OptionDlgIds::IDC_LEFT;

class BadInputOptionDlg : public DialogFixture {
protected:
    void Paste(const CWnd& dialog, int id, const char* text) {
        QLineEdit* edit = Control<QLineEdit>(dialog, id);
        QApplication::clipboard()->setText(QString(text));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(BadInputOptionDlg, GapAndOffsetsBeyondSixteenBitsAreStoredAsTypedAndTheSheetDraws) {
    struct Case {
        const char* pasted;
        std::int16_t read; // what the drawing reads
    };
    const Case cases[] = {{"32767", 32767}, {"32768", -32768},      {"-32769", 32767},
                          {"65536", 0},     {"99999999999", -6145}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        m_ui->Clear();
        m_ui->OnModal([&](CDialog& d) {
            for (int id : {kGap, kTop, kLeft})
                Paste(d, id, c.pasted);
            Paste(d, kColumn, "65537"); // reads as 1: not negative, so taken
            Click(d, IDOK);
        });
        COptionDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(m_ui->MessageTexts().empty());
        for (const char* key : {"Gap", "Top", "Left"}) {
            EXPECT_EQ(m_app->GetProfileString("Default", key, "?"), CString(c.pasted)) << key;
            EXPECT_EQ(ReadDecimal("Default", key, "?"), c.read) << key;
        }
        EXPECT_EQ(m_app->GetProfileString("Default", "Column", "?"), CString("65537"));
        CVylcardView view;
        view.OnInitialUpdate();
        CRecordingDC dc;
        view.OnDraw(&dc);
        EXPECT_EQ(view.m_nColumns, 1);
        EXPECT_EQ(view.m_nGap, c.read);
        EXPECT_FALSE(dc.Ops().empty()) << "the sheet draws";
    }
}
} // namespace
