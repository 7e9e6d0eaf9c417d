// The title list dialog, driven through its widgets: what it shows from the stored list, adding,
// deleting, double clicks, OK and Cancel, the messages, and the bytes that reach the profile.
#include "dialogs/TitleDlg.h"
#include "dialogs/TitleDlgIds.h"

#include "DialogFixture.h"

namespace {
constexpr int kEdit = TitleDlgIds::IDC_TITLE;
constexpr int kList = TitleDlgIds::IDC_TITLE_LIST;
constexpr int kAdd = TitleDlgIds::IDC_ADD;
constexpr int kDelete = TitleDlgIds::IDC_DELETE;

class TitleDlgTest : public DialogFixture {
protected:
    // Runs the dialog; `drive` acts inside its loop (a dialog it leaves open is cancelled).
    int Run(CTitleDlg& dlg, std::function<void(CTitleDlg&)> drive) {
        m_ui->OnModal([&](CDialog& d) { drive(static_cast<CTitleDlg&>(d)); });
        return dlg.DoModal();
    }
};

TEST_F(TitleDlgTest, NoStoredListShowsDefaultAloneAndOkStoresIt) {
    CTitleDlg dlg;
    const int result = Run(dlg, [&](CTitleDlg& d) {
        EXPECT_EQ(d.GetWindowText(), Sjis("タイトル一覧"));
        EXPECT_EQ(ListTexts(d, kList), QStringList{"Default"});
        EXPECT_EQ(EditText(d, kEdit), QString("Default"));
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strTitle, CString("Default"));
    EXPECT_EQ(FileBytes(), "[CurSetting]\r\nTitles=Default|\r\n");
    EXPECT_EQ(m_ui->Events().size(), 0u);
}

TEST_F(TitleDlgTest, StoredNamesShowSortedOnceAndOkStoresThemInThatOrder) {
    // Written by hand: unsorted, "default" in other letters, runs of "|", no trailing "|".
    WriteFile("[CurSetting]\r\nTitles=||b|A||default|Zeta\r\nCurTitle=A\r\n");
    CTitleDlg dlg;
    Run(dlg, [&](CTitleDlg& d) {
        EXPECT_EQ(ListTexts(d, kList), (QStringList{"A", "b", "Default", "Zeta"}));
        EXPECT_EQ(EditText(d, kEdit), QString("A")); // "CurTitle" of the section
        Click(d, IDOK);
    });
    EXPECT_EQ(FileBytes(), "[CurSetting]\r\nTitles=A|b|Default|Zeta|\r\nCurTitle=A\r\n");
}

TEST_F(TitleDlgTest, TheCallersNameIsReplacedAndOptionGivesItsOwnDefault) {
    WriteFile("[Option]\r\nCurTitle=FD用\r\n");
    CTitleDlg fromItemDialog;
    fromItemDialog.m_strTitle = Sjis("FD用"); // the item dialog's current title
    Run(fromItemDialog, [&](CTitleDlg& d) { EXPECT_EQ(EditText(d, kEdit), QString("Default")); });

    CTitleDlg fromOptions;
    fromOptions.m_strSection = "Option";
    fromOptions.m_strKey = "TitleList";
    Run(fromOptions, [&](CTitleDlg& d) {
        EXPECT_EQ(EditText(d, kEdit), QString("FD用"));
        EXPECT_EQ(ListTexts(d, kList), QStringList{"Option"});
        Click(d, IDOK);
    });
    // The name it ends with joins the list.
    EXPECT_EQ(FileBytes(), Bytes("[Option]\r\nCurTitle=FD用\r\nTitleList=FD用|Option|\r\n"));
}

TEST_F(TitleDlgTest, AddingPutsTheNameInItsSortedPlaceAndRefusesAListedOne) {
    CTitleDlg dlg;
    Run(dlg, [&](CTitleDlg& d) {
        Retype(d, kEdit, "FD用");
        Click(d, kAdd);
        Retype(d, kEdit, "Alpha");
        Click(d, kAdd);
        EXPECT_EQ(ListTexts(d, kList), (QStringList{"Alpha", "Default", "FD用"}));
        EXPECT_EQ(EditText(d, kEdit), QString("Alpha")); // the edit keeps its text
        EXPECT_EQ(m_ui->Events().size(), 0u);

        Retype(d, kEdit, "default");
        Click(d, kAdd);
        ASSERT_EQ(m_ui->Events().size(), 2u);
        EXPECT_EQ(m_ui->Events()[0].kind, CUiRecorder::Event::Kind::Beep);
        EXPECT_EQ(m_ui->Events()[1].text, Sjis("既に登録されています。"));
        EXPECT_EQ(m_ui->Events()[1].caption, CString(kAppTitle));
        EXPECT_EQ(ListTexts(d, kList).size(), 3);
        EXPECT_TRUE(d.IsWindowVisible()); // the dialog stays open
        Click(d, IDOK);
    });
    EXPECT_EQ(FileBytes(), Bytes("[CurSetting]\r\nTitles=Alpha|Default|FD用|\r\n"));
}

TEST_F(TitleDlgTest, ANameWithTheSeparatorIsRefused) {
    // Stored, "a|b" would come back as the two names "a" and "b".
    CTitleDlg dlg;
    Run(dlg, [&](CTitleDlg& d) {
        Retype(d, kEdit, "a|b");
        Click(d, kAdd);
        EXPECT_EQ(m_ui->BeepCount(), 1);
        EXPECT_EQ(MessagesUtf8(), std::vector<std::string>{"タイトル名に「|」は使えません。"});
        EXPECT_EQ(ListTexts(d, kList), QStringList{"Default"});
        Click(d, IDOK);
    });
    EXPECT_EQ(FileBytes(), "[CurSetting]\r\nTitles=Default|\r\n");
    EXPECT_EQ(dlg.m_strTitle, CString("a|b")); // the chosen name itself is the caller's business
}

TEST_F(TitleDlgTest, AnEmptyAdditionIsStoredAsALoneSeparatorAndGoneNextTime) {
    CTitleDlg first;
    Run(first, [&](CTitleDlg& d) {
        Retype(d, kEdit, "");
        Click(d, kAdd);
        EXPECT_EQ(ListTexts(d, kList), (QStringList{"", "Default"}));
        Retype(d, kEdit, "X");
        Click(d, IDOK);
    });
    EXPECT_EQ(FileBytes(), "[CurSetting]\r\nTitles=|Default|X|\r\n");
    CTitleDlg second;
    Run(second, [&](CTitleDlg& d) {
        EXPECT_EQ(ListTexts(d, kList), (QStringList{"Default", "X"}));
    });
}

TEST_F(TitleDlgTest, DeletingTakesTheSelectionElseTheTypedNameElseComplains) {
    WriteFile("[CurSetting]\r\nTitles=A|B|C|\r\n");
    CTitleDlg dlg;
    Run(dlg, [&](CTitleDlg& d) {
        QListWidget* list = Control<QListWidget>(d, kList);
        // A selected entry goes; the edit keeps its text.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        Click(d, kDelete);
        EXPECT_EQ(ListTexts(d, kList), (QStringList{"A", "C", "Default"}));
        EXPECT_EQ(EditText(d, kEdit), QString("Default"));
        // No selection: the typed name's entry goes, whatever its letter case, and the edit
        // is cleared.
        ASSERT_EQ(d.m_listTitles.GetCurSel(), LB_ERR);
        Retype(d, kEdit, "c");
        Click(d, kDelete);
        EXPECT_EQ(ListTexts(d, kList), (QStringList{"A", "Default"}));
        EXPECT_EQ(EditText(d, kEdit), QString(""));
        // Neither: the message, after a beep.
        Retype(d, kEdit, "Q");
        Click(d, kDelete);
        ASSERT_EQ(m_ui->Events().size(), 2u);
        EXPECT_EQ(m_ui->Events()[0].kind, CUiRecorder::Event::Kind::Beep);
        EXPECT_EQ(MessagesUtf8(),
                  std::vector<std::string>{"リストボックス内の項目が選択されていないみたいです。"});
        Retype(d, kEdit, "A");
        Click(d, IDOK);
    });
    EXPECT_EQ(FileBytes(), "[CurSetting]\r\nTitles=A|Default|\r\n");
}

TEST_F(TitleDlgTest, OnlyADoubleClickCopiesAnEntryIntoTheEdit) {
    WriteFile("[CurSetting]\r\nTitles=MO専用|\r\n");
    CTitleDlg dlg;
    const int result = Run(dlg, [&](CTitleDlg& d) {
        QListWidget* list = Control<QListWidget>(d, kList);
        const QPoint entry = list->visualItemRect(list->item(1)).center();
        ASSERT_EQ(list->item(1)->text(), QString("MO専用"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
        EXPECT_EQ(EditText(d, kEdit), QString("Default"));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry);
        EXPECT_EQ(EditText(d, kEdit), QString("MO専用"));
        // A double click below the entries, with the selection cleared, changes nothing.
        list->clearSelection();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           QPoint(5, list->viewport()->height() - 3));
        EXPECT_EQ(EditText(d, kEdit), QString("MO専用"));
        // Enter in the list presses the default button.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strTitle, Sjis("MO専用"));
}

TEST_F(TitleDlgTest, OkWithoutANameComplainsAndStaysOpen) {
    CTitleDlg dlg;
    const int result = Run(dlg, [&](CTitleDlg& d) {
        Retype(d, kEdit, "");
        Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(m_ui->BeepCount(), 1);
        EXPECT_EQ(MessagesUtf8(), std::vector<std::string>{"タイトルが指定されていません"});
        QTest::keyClick(Control<QLineEdit>(d, kEdit), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(FileExists()); // nothing written
}

// A design chosen by a typed name is offered by the list from now on, so it never becomes
// reachable only by typing its exact name again.
TEST_F(TitleDlgTest, OkWithATypedNameThatIsNotListedAddsItToTheList) {
    struct Case {
        const char* stored; // UTF-8; null: no list
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {nullptr, "新しい題", "Default|新しい題|"},
        {"A|Zeta|", "mid", "A|Default|mid|Zeta|"},
        {"A|Zeta|", "zeta", "A|Default|Zeta|"}, // listed in other letters: not twice
        {"A|", "a|b", "A|Default|"},            // the list cannot hold it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::filesystem::remove(ProfilePath());
        if (c.stored)
            WriteFile(std::string("[CurSetting]\r\nTitles=") + c.stored + "\r\n");
        m_app->Profile().Revalidate();
        CTitleDlg dlg;
        const int result = Run(dlg, [&](CTitleDlg& d) {
            Retype(d, kEdit, QString::fromUtf8(c.typed));
            Click(d, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_strTitle, Sjis(c.typed));
        EXPECT_EQ(FileBytes(), Bytes(std::string("[CurSetting]\r\nTitles=") + c.after + "\r\n"));
    }
}

TEST_F(TitleDlgTest, CancelForgetsTheRunsAdditionsAndDeletions) {
    WriteFile("[CurSetting]\r\nTitles=A|B|\r\n");
    const std::string before = FileBytes();
    CTitleDlg dlg;
    const int result = Run(dlg, [&](CTitleDlg& d) {
        Retype(d, kEdit, "C");
        Click(d, kAdd);
        Retype(d, kEdit, "A");
        Click(d, kDelete);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(TitleDlgTest, AListLongerThanTheProfileReadLosesNoName) {
    // 100 names of 8 bytes each: the list text is 900 bytes, far beyond the 259 bytes that
    // the profile's string read gives back.
    std::string stored;
    QStringList expected;
    for (int i = 0; i < 100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Title%03d", i);
        stored += std::string(name) + "|";
        expected << name;
    }
    expected.prepend("Default"); // sorts before "Title..."
    WriteFile("[CurSetting]\r\nTitles=" + stored + "\r\n");
    CTitleDlg dlg;
    Run(dlg, [&](CTitleDlg& d) {
        EXPECT_EQ(ListTexts(d, kList), expected);
        Retype(d, kEdit, "Title100");
        Click(d, kAdd);
        Click(d, IDOK);
    });
    EXPECT_EQ(FileBytes(), "[CurSetting]\r\nTitles=Default|" + stored + "Title100|\r\n");

    CTitleDlg again;
    Run(again, [&](CTitleDlg& d) { EXPECT_EQ(ListTexts(d, kList).size(), 102); });
}

TEST_F(TitleDlgTest, ControlsStandWhereTheTemplatePutsThem) {
    CTitleDlg dlg;
    Run(dlg, [&](CTitleDlg& d) {
        ExpectPlaces(d, {{IDOK, 127, 6, 50, 14},
                         {kEdit, 10, 15, 100, 13},
                         {kList, 10, 30, 100, 60},
                         {kDelete, 130, 65, 50, 14}});
        EXPECT_EQ(Control<QPushButton>(d, kAdd)->text(), QString("追加"));
        EXPECT_EQ(Control<QPushButton>(d, IDCANCEL)->text(), QString("ｷｬﾝｾﾙ"));
    });
}
} // namespace
