// Bad input through the title list dialog: names whose double-byte characters end in the byte
// of "|" (0x7C, as in "ポ") or of "\" (0x5C, as in "表"), which the stored list must keep whole;
// and a pasted name of 10,000 characters, which the list keeps beyond the profile's 259-byte read.
#include "dialogs/TitleDlg.h"
#include "dialogs/TitleDlgIds.h"

#include "DialogFixture.h"

#include <QApplication>
#include <QClipboard>

namespace {
constexpr int kEdit = TitleDlgIds::IDC_TITLE;
constexpr int kList = TitleDlgIds::IDC_TITLE_LIST;
constexpr int kAdd = TitleDlgIds::IDC_ADD;

class BadInputTitleDlg : public DialogFixture {
protected:
    int Run(std::function<void(CTitleDlg&)> drive) {
        CTitleDlg dlg;
        m_ui->OnModal([&](CDialog& d) { drive(static_cast<CTitleDlg&>(d)); });
        return dlg.DoModal();
    }
};

TEST_F(BadInputTitleDlg, NamesWithTheSeparatorsByteInsideACharacterStayWhole) {
    const QStringList names{QString::fromUtf8("ポスター"), QString::fromUtf8("ソフト表"),
                            QString::fromUtf8("ポ")};
    ASSERT_NE(Sjis("ポスター").Find('\x7C'), 0) << "0x83 0x7C: its trail byte is the separator's";
    Run([&](CTitleDlg& d) {
        for (const QString& name : names) {
            Retype(d, kEdit, name);
            Click(d, kAdd);
        }
        EXPECT_EQ(m_ui->BeepCount(), 0) << "none of them holds a \"|\"";
        // A real "|" is still refused.
        Retype(d, kEdit, "A|B");
        Click(d, kAdd);
        EXPECT_EQ(m_ui->BeepCount(), 1);
        Retype(d, kEdit, "Default");
        Click(d, IDOK);
    });
    EXPECT_EQ(FileBytes(), Bytes("[CurSetting]\r\nTitles=Default|ソフト表|ポ|ポスター|\r\n"));
    // Opened again, every name comes back whole.
    Run([&](CTitleDlg& d) {
        EXPECT_EQ(ListTexts(d, kList),
                  (QStringList{"Default", QString::fromUtf8("ソフト表"), QString::fromUtf8("ポ"),
                               QString::fromUtf8("ポスター")}));
    });
}

TEST_F(BadInputTitleDlg, APastedLongNameIsCutInTheFieldAndKeptWholeInTheList) {
    const QString longName(10000, QChar(0x30DD)); // "ポ", two bytes each
    Run([&](CTitleDlg& d) {
        QLineEdit* edit = Control<QLineEdit>(d, kEdit);
        QApplication::clipboard()->setText(longName);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), longName.left(129)) << "259 bytes: 129 whole characters";
        EXPECT_EQ(m_ui->BeepCount(), 1);
        Click(d, kAdd);
        for (int i = 0; i < 3; ++i) { // more names after it, beyond the 259 bytes of a read
            Retype(d, kEdit, QString("T%1").arg(i));
            Click(d, kAdd);
        }
        Click(d, IDOK);
    });
    Run([&](CTitleDlg& d) {
        EXPECT_EQ(ListTexts(d, kList),
                  (QStringList{"Default", "T0", "T1", "T2", longName.left(129)}));
    });
}
} // namespace
