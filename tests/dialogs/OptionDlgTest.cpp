// The options dialog, driven through its widgets: what a fresh or stored profile shows, the
// refusals of negative and empty fields with their messages and focus, the preset group, the
// inch mode, the setting name and its title list, the guide colour, and the bytes written on OK.
#include "dialogs/OptionDlg.h"
#include "dialogs/OptionDlgIds.h"
#include "dialogs/TitleDlgIds.h"

#include "dialogs/TitleDlg.h"
#include "platform/gdi/RecordingDC.h"
#include "render/VylcardView.h"

#include "DialogFixture.h"

#include <QAbstractButton>
#include <QLabel>

namespace {
constexpr int kName = OptionDlgIds::IDC_TITLE;
constexpr int kColumn = OptionDlgIds::IDC_COLUMN;
constexpr int kLine = OptionDlgIds::IDC_LINE;
constexpr int kMaxPage = OptionDlgIds::IDC_MAX_PAGE;
constexpr int kGap = OptionDlgIds::IDC_GAP;
constexpr int kTop = OptionDlgIds::IDC_TOP;
constexpr int kLeft = OptionDlgIds::IDC_LEFT;
constexpr int kGapUnit = OptionDlgIds::IDC_GAP_UNIT;
constexpr int kOffsetUnit = OptionDlgIds::IDC_OFFSET_UNIT;
constexpr int kStandardSize = OptionDlgIds::IDC_STANDARD_SIZE;
constexpr int kInch = OptionDlgIds::IDC_INCH_MODE;
constexpr int kCm = OptionDlgIds::IDC_CM_MODE;
constexpr int kHeight = OptionDlgIds::IDC_HEIGHT;
constexpr int kSizeUnit = OptionDlgIds::IDC_SIZE_UNIT;
constexpr int kWidth = OptionDlgIds::IDC_WIDTH;
constexpr int kSelectTitle = OptionDlgIds::IDC_SELECT_TITLE;
constexpr int kNoCutLine = OptionDlgIds::IDC_NO_CUT_LINE;
constexpr int kFdMo = OptionDlgIds::IDC_FD_MO;
constexpr int kFdOnly = OptionDlgIds::IDC_FD_ONLY;
constexpr int kMoOnly = OptionDlgIds::IDC_MO_ONLY;
constexpr int kGuideColor = OptionDlgIds::IDC_GUIDE_COLOR;
constexpr int kTransparent = OptionDlgIds::IDC_TRANSPARENT;

// What OK stores for a fresh profile: the name, then the layout in the title's section, then
// the global flag. The gap is the drawing's 10, so the sheet does not move.
const char* const kFreshOk =
    "[Option]\r\nCurTitle=Default\r\n"
    "[Default]\r\nColumn=2\r\nLine=3\r\nMaxPage=1\r\nUnitMode=1\r\n"
    "Height=275\r\nWidth=275\r\nGap=10\r\nTop=10\r\nLeft=10\r\nNoCutLine=0\r\n"
    "[PrintMode]\r\nbTransparent=0\r\n";

QAbstractButton* Box(const CWnd& dialog, int id) {
    return Control<QAbstractButton>(dialog, id);
}
bool Checked(const CWnd& dialog, int id) {
    return Box(dialog, id)->isChecked();
}
void ClickBox(const CWnd& dialog, int id) {
    QTest::mouseClick(Box(dialog, id), Qt::LeftButton);
}
QString Caption(const CWnd& dialog, int id) {
    return Control<QLabel>(dialog, id)->text();
}

class OptionDlgTest : public DialogFixture {
protected:
    // Runs the options dialog; `drive` acts inside its loop (a dialog it leaves open is
    // cancelled). A title list dialog opened from it goes to `title`, or is cancelled.
    int Run(std::function<void(COptionDlg&)> drive, std::function<void(CTitleDlg&)> title = {}) {
        m_ui->OnModal([&](CDialog& d) {
            if (auto* options = dynamic_cast<COptionDlg*>(&d))
                drive(*options);
            else if (auto* list = dynamic_cast<CTitleDlg*>(&d); list && title)
                title(*list);
        });
        COptionDlg dlg;
        return dlg.DoModal();
    }
    // The sheet's lines and texts as the view draws them from the profile now.
    std::vector<std::string> SheetDigest() {
        CVylcardView view;
        view.OnInitialUpdate();
        CRecordingDC dc;
        view.PaintOn(&dc);
        std::vector<std::string> out;
        for (const RecordedOp& op : dc.Ops())
            out.push_back(std::to_string(op.from.x) + "," + std::to_string(op.from.y) + " " +
                          std::to_string(op.to.x) + "," + std::to_string(op.to.y));
        return out;
    }
};

TEST_F(OptionDlgTest, FreshProfileShowsTheDefaultsAndOkStoresThemWithTheDrawingsGap) {
    const std::vector<std::string> before = SheetDigest();
    const int result = Run([&](COptionDlg& d) {
        EXPECT_EQ(d.GetWindowText(), Sjis("オプション設定"));
        const std::pair<int, const char*> fields[] = {
            {kColumn, "2"}, {kLine, "3"}, {kMaxPage, "1"}, {kWidth, "275"},   {kHeight, "275"},
            {kGap, "10"},   {kTop, "10"}, {kLeft, "10"},   {kName, "Default"}};
        for (const auto& [id, text] : fields)
            EXPECT_EQ(EditText(d, id), QString(text)) << id;
        EXPECT_TRUE(Checked(d, kInch));
        EXPECT_FALSE(Checked(d, kCm));
        EXPECT_FALSE(Box(d, kCm)->isEnabled());
        for (int id : {kFdMo, kFdOnly, kMoOnly, kNoCutLine, kTransparent})
            EXPECT_FALSE(Checked(d, id)) << id;
        EXPECT_EQ(Caption(d, kGapUnit), QString("1/100ｲﾝﾁ単位"));
        EXPECT_EQ(Caption(d, kOffsetUnit), QString("1/100ｲﾝﾁ単位"));
        EXPECT_EQ(Caption(d, kSizeUnit), QString("単位は1/100ｲﾝﾁです"));
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(FileBytes(), kFreshOk);
    EXPECT_TRUE(m_ui->Events().empty());
    // Confirming untouched keeps every label where it was drawn (a gap of 0 would move them).
    EXPECT_EQ(SheetDigest(), before);
}

TEST_F(OptionDlgTest, StoredValuesAreShownAndWrittenBackAsTyped) {
    WriteFile("[Option]\r\nCurTitle=Disk\r\n"
              "[Disk]\r\nColumn=03\r\nLine=5x\r\nMaxPage=2\r\nWidth=300\r\nHeight=250\r\nGap=0\r\n"
              "Top=-5\r\nLeft=\r\nNoCutLine=1\r\n[PrintMode]\r\nbTransparent=1\r\n");
    Run([&](COptionDlg& d) {
        EXPECT_EQ(EditText(d, kName), QString("Disk"));
        EXPECT_EQ(EditText(d, kColumn), QString("03"));
        EXPECT_EQ(EditText(d, kLine), QString("5x"));
        EXPECT_EQ(EditText(d, kWidth), QString("300"));
        EXPECT_EQ(EditText(d, kHeight), QString("250"));
        EXPECT_EQ(EditText(d, kGap), QString("0"));  // a stored gap wins over the default
        EXPECT_EQ(EditText(d, kTop), QString("-5")); // offsets are not checked at all
        EXPECT_EQ(EditText(d, kLeft), QString(""));
        EXPECT_TRUE(Checked(d, kNoCutLine));
        EXPECT_TRUE(Checked(d, kTransparent));
        Retype(d, kColumn, "abc"); // letters are accepted: the sheet has 0 labels across
        ClickBox(d, kNoCutLine);
        Click(d, IDOK);
    });
    EXPECT_TRUE(m_ui->Events().empty());
    EXPECT_EQ(FileBytes(),
              "[Option]\r\nCurTitle=Disk\r\n"
              "[Disk]\r\nColumn=abc\r\nLine=5x\r\nMaxPage=2\r\nWidth=300\r\nHeight=250\r\n"
              "Gap=0\r\nTop=-5\r\nLeft=\r\nNoCutLine=0\r\nUnitMode=1\r\n"
              "[PrintMode]\r\nbTransparent=1\r\n");
}

TEST_F(OptionDlgTest, NegativeCountsAndSizesAreRefusedAsTypedAndReset) {
    struct Case {
        int id;
        const char* reset;
    };
    // The labels down reset to 4, not to the stored default 3.
    const Case cases[] = {
        {kColumn, "2"}, {kLine, "4"}, {kMaxPage, "1"}, {kWidth, "275"}, {kHeight, "275"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_ui->Clear();
        Run([&](COptionDlg& d) {
            Retype(d, c.id, "0"); // zero is accepted
            Retype(d, c.id, "-"); // a lone sign reads as 0
            EXPECT_TRUE(m_ui->Events().empty());
            Retype(d, c.id, "-7");
            EXPECT_EQ(MessagesUtf8(), std::vector<std::string>{"不正な値です"});
            EXPECT_EQ(m_ui->Events()[0].caption, CString(kAppTitle));
            EXPECT_EQ(m_ui->BeepCount(), 0);
            EXPECT_EQ(EditText(d, c.id), QString(c.reset));
            EXPECT_TRUE(d.IsWindowVisible()); // the dialog stays open
            // Numbers are 16-bit: 32767 is the largest, one past it wraps to a negative number.
            m_ui->Clear();
            Retype(d, c.id, "32767");
            EXPECT_TRUE(m_ui->Events().empty());
            Retype(d, c.id, "40000");
            EXPECT_EQ(MessagesUtf8(), std::vector<std::string>{"不正な値です"});
            EXPECT_EQ(EditText(d, c.id), QString(c.reset));
        });
    }
    EXPECT_FALSE(FileExists()); // nothing is written before OK
}

TEST_F(OptionDlgTest, OkWithAnEmptyCountOrSizeNamesTheFirstAndFocusesIt) {
    struct Case {
        std::vector<int> cleared;
        const char* message;
        int focus;
    };
    const Case cases[] = {
        {{kColumn}, "ちゃんと横に何列並べるか指定してください。", kColumn},
        {{kLine}, "ちゃんと縦に何列並べるか指定してください。", kLine},
        {{kMaxPage}, "ちゃんと何ページ出力するか指定してください。", kMaxPage},
        {{kHeight}, "ちゃんと用紙の高さを指定してください。", kHeight},
        {{kWidth}, "ちゃんと用紙の幅を指定してください。", kWidth},
        // Height is checked before width; the count before both.
        {{kWidth, kHeight}, "ちゃんと用紙の高さを指定してください。", kHeight},
        {{kWidth, kMaxPage}, "ちゃんと何ページ出力するか指定してください。", kMaxPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        m_ui->Clear();
        const int result = Run([&](COptionDlg& d) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(&d)));
            for (int id : c.cleared)
                Retype(d, id, "");
            Control<QLineEdit>(d, kGap)->setFocus();
            Click(d, IDOK);
            EXPECT_EQ(MessagesUtf8(), std::vector<std::string>{c.message});
            EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(c.focus));
            EXPECT_TRUE(d.IsWindowVisible());
        });
        EXPECT_EQ(result, IDCANCEL); // left open, then cancelled by the test
    }
    EXPECT_FALSE(FileExists());
}

TEST_F(OptionDlgTest, EmptyGapOffsetsAndZeroCountsAreStoredAsTyped) {
    Run([&](COptionDlg& d) {
        Retype(d, kGap, "");
        Retype(d, kTop, "");
        Retype(d, kLeft, "x");
        Retype(d, kColumn, "0");
        Click(d, IDOK);
    });
    EXPECT_TRUE(m_ui->Events().empty());
    EXPECT_EQ(FileBytes(), "[Option]\r\nCurTitle=Default\r\n"
                           "[Default]\r\nColumn=0\r\nLine=3\r\nMaxPage=1\r\nUnitMode=1\r\n"
                           "Height=275\r\nWidth=275\r\nGap=\r\nTop=\r\nLeft=x\r\nNoCutLine=0\r\n"
                           "[PrintMode]\r\nbTransparent=0\r\n");
}

TEST_F(OptionDlgTest, PresetBoxesActAsOneGroupThatKeepsOneChecked) {
    Run([&](COptionDlg& d) {
        auto state = [&] {
            return std::vector<bool>{Checked(d, kFdMo), Checked(d, kFdOnly), Checked(d, kMoOnly)};
        };
        auto size = [&] { return EditText(d, kWidth) + "x" + EditText(d, kHeight); };
        ClickBox(d, kFdOnly);
        EXPECT_EQ(state(), (std::vector<bool>{false, true, false}));
        EXPECT_EQ(size(), QString("275x200"));
        ClickBox(d, kMoOnly);
        EXPECT_EQ(state(), (std::vector<bool>{false, false, true}));
        EXPECT_EQ(size(), QString("275x177"));
        // Unchecking the only checked box checks "FD･MO共用" and keeps the size.
        ClickBox(d, kMoOnly);
        EXPECT_EQ(state(), (std::vector<bool>{true, false, false}));
        EXPECT_EQ(size(), QString("275x177"));
        ClickBox(d, kFdMo); // unchecking it checks it again
        EXPECT_EQ(state(), (std::vector<bool>{true, false, false}));
        EXPECT_EQ(size(), QString("275x177"));
        Retype(d, kWidth, "100");
        ClickBox(d, kFdOnly);
        ClickBox(d, kFdMo); // checking it sets its own size
        EXPECT_EQ(state(), (std::vector<bool>{true, false, false}));
        EXPECT_EQ(size(), QString("275x275"));
        Retype(d, kHeight, "90");
        Retype(d, kWidth, "80");
        Click(d, kStandardSize);
        EXPECT_EQ(size(), QString("275x275"));
        EXPECT_TRUE(m_ui->Events().empty());
        ClickBox(d, kMoOnly);
        Click(d, IDOK);
    });
    EXPECT_NE(FileBytes().find("Height=177\r\nWidth=275\r\n"), std::string::npos);
}

TEST_F(OptionDlgTest, TheInchBoxCannotBeUnchecked) {
    Run([&](COptionDlg& d) {
        ClickBox(d, kInch);
        EXPECT_TRUE(Checked(d, kInch));
        EXPECT_FALSE(Checked(d, kCm));
    });
}

TEST_F(OptionDlgTest, StoredCentimetreModeShowsItsCaptionsAndProposesSevenHundred) {
    WriteFile("[Default]\r\nUnitMode=0\r\n");
    Run([&](COptionDlg& d) {
        EXPECT_EQ(Caption(d, kGapUnit), QString("1/100ｾﾝﾁ単位"));
        EXPECT_EQ(Caption(d, kOffsetUnit), QString("1/100ｾﾝﾁ単位"));
        EXPECT_EQ(Caption(d, kSizeUnit), QString("単位は1/100ｾﾝﾁです"));
        EXPECT_EQ(EditText(d, kWidth), QString("700"));
        EXPECT_EQ(EditText(d, kHeight), QString("700"));
        EXPECT_TRUE(Checked(d, kInch)); // the dialog still works in inches
        EXPECT_FALSE(Checked(d, kCm));
        EXPECT_FALSE(Box(d, kCm)->isEnabled());
        Click(d, IDOK);
    });
    EXPECT_EQ(FileBytes(),
              "[Default]\r\nUnitMode=1\r\nColumn=2\r\nLine=3\r\nMaxPage=1\r\n"
              "Height=700\r\nWidth=700\r\nGap=10\r\nTop=10\r\nLeft=10\r\nNoCutLine=0\r\n"
              "[Option]\r\nCurTitle=Default\r\n[PrintMode]\r\nbTransparent=0\r\n");
}

TEST_F(OptionDlgTest, ANewSettingNameBecomesTheCurrentTitleWithTheValuesShown) {
    WriteFile("[Option]\r\nCurTitle=Default\r\n[Default]\r\nColumn=4\r\nタイトル1=見出し\r\n");
    Run([&](COptionDlg& d) {
        Retype(d, kName, "FD用");
        Click(d, IDOK);
    });
    // The old title keeps its keys; the new one gets the layout shown, nothing else, and joins
    // the title list that both dialogs offer.
    EXPECT_EQ(FileBytes(),
              Bytes("[Option]\r\nCurTitle=FD用\r\n[Default]\r\nColumn=4\r\nタイトル1=見出し\r\n"
                    "[CurSetting]\r\nTitles=Default|FD用|\r\n"
                    "[FD用]\r\nColumn=4\r\nLine=3\r\nMaxPage=1\r\nUnitMode=1\r\n"
                    "Height=275\r\nWidth=275\r\nGap=10\r\nTop=10\r\nLeft=10\r\n"
                    "NoCutLine=0\r\n[PrintMode]\r\nbTransparent=0\r\n"));
}

// A section without a name is no design anyone finds again: refused as the title list refuses
// it, and the dialog stays open with the focus on the name.
TEST_F(OptionDlgTest, AnEmptySettingNameIsRefusedOnOk) {
    WriteFile("[Option]\r\nCurTitle=Disk\r\n[Disk]\r\nColumn=4\r\n");
    const std::string before = FileBytes();
    const int result = Run([&](COptionDlg& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(&d)));
        Retype(d, kName, "");
        Retype(d, kColumn, "5");
        Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(m_ui->BeepCount(), 1);
        EXPECT_EQ(MessagesUtf8(), std::vector<std::string>{"タイトルが指定されていません"});
        EXPECT_EQ(m_ui->Events().back().caption, CString(kAppTitle));
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(kName));
        EXPECT_EQ(FileBytes(), before) << "nothing is written";
        // A name typed then is taken.
        Retype(d, kName, "Disk");
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_app->GetProfileString("Disk", "Column", "?"), CString("5"));
    EXPECT_EQ(FileBytes().find("[]"), std::string::npos);
}

// A name with "|" would come back from the title list as two names, and "|Window" would be the
// program's own section: refused as the title list refuses it, nothing written.
TEST_F(OptionDlgTest, ASettingNameWithABarIsRefusedOnOk) {
    WriteFile("[Option]\r\nCurTitle=Disk\r\n[Disk]\r\nColumn=4\r\n");
    const std::string before = FileBytes();
    const int result = Run([&](COptionDlg& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(&d)));
        Retype(d, kName, "|Window");
        Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(m_ui->BeepCount(), 1);
        EXPECT_EQ(MessagesUtf8(), std::vector<std::string>{"タイトル名に「|」は使えません。"});
        EXPECT_EQ(FileBytes(), before) << "nothing is written";
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// "設定選択" offers the item dialog's list ("Titles" of "CurSetting"), starting from the current
// title: a design made in either dialog is offered by both.
TEST_F(OptionDlgTest, TheTitleListIsTheItemDialogsAndGivesTheName) {
    WriteFile("[Option]\r\nCurTitle=Disk\r\n[CurSetting]\r\nTitles=Disk|FD用|\r\n");
    const int result = Run(
        [&](COptionDlg& d) {
            Retype(d, kColumn, "3"); // typed before the list opens, kept after it
            Click(d, kSelectTitle);
            EXPECT_EQ(EditText(d, kName), QString("MO用"));
            EXPECT_EQ(EditText(d, kColumn), QString("3"));
            Click(d, IDOK);
        },
        [&](CTitleDlg& t) {
            EXPECT_EQ(EditText(t, TitleDlgIds::IDC_TITLE), QString("Disk"));
            EXPECT_EQ(ListTexts(t, TitleDlgIds::IDC_TITLE_LIST),
                      (QStringList{"Default", "Disk", "FD用"}));
            Retype(t, TitleDlgIds::IDC_TITLE, "MO用");
            Click(t, TitleDlgIds::IDC_ADD);
            Click(t, IDOK);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(
        FileBytes(),
        Bytes("[Option]\r\nCurTitle=MO用\r\n[CurSetting]\r\nTitles=Default|Disk|FD用|MO用|\r\n"
              "[MO用]\r\nColumn=3\r\nLine=3\r\nMaxPage=1\r\nUnitMode=1\r\n"
              "Height=275\r\nWidth=275\r\nGap=10\r\nTop=10\r\nLeft=10\r\n"
              "NoCutLine=0\r\n[PrintMode]\r\nbTransparent=0\r\n"));
}

// The names of the list that the options kept for themselves before ("Titles" of "Option") are
// offered too and join the one list on OK; its default name "Option" is no title and stays out.
TEST_F(OptionDlgTest, TheOptionsOldListIsOfferedAndJoinsTheOneList) {
    struct Case {
        const char* name;
        bool ok;
        const char* after; // the file, UTF-8
    };
    const Case cases[] = {
        {"OK", true,
         "[Option]\r\nCurTitle=Disk\r\nTitles=Disk|Option|旧設定|\r\n"
         "[CurSetting]\r\nTitles=A|Default|Disk|旧設定|\r\n"},
        {"Cancel", false,
         "[Option]\r\nCurTitle=Disk\r\nTitles=Disk|Option|旧設定|\r\n"
         "[CurSetting]\r\nTitles=A|\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("[Option]\r\nCurTitle=Disk\r\nTitles=Disk|Option|旧設定|\r\n"
                  "[CurSetting]\r\nTitles=A|\r\n");
        m_app->Profile().Revalidate();
        QStringList offered;
        Run(
            [&](COptionDlg& d) {
                Click(d, kSelectTitle);
                Click(d, IDCANCEL);
            },
            [&](CTitleDlg& t) {
                offered = ListTexts(t, TitleDlgIds::IDC_TITLE_LIST);
                if (c.ok)
                    Click(t, IDOK);
            });
        EXPECT_EQ(offered, (QStringList{"A", "Default", "Disk", "旧設定"}));
        EXPECT_EQ(FileBytes(), Bytes(c.after));
    }
}

// A design named in one dialog is offered by the other: through the options' list, by typing a
// new setting name, or through the item dialog's list.
TEST_F(OptionDlgTest, ADesignMadeInEitherDialogIsOfferedByTheOther) {
    WriteFile("[Option]\r\nCurTitle=Default\r\n");
    Run([&](COptionDlg& d) {
        Retype(d, kName, "Typed");
        Click(d, IDOK);
    });
    QStringList offered;
    m_ui->OnModal([&](CDialog& d) { offered = ListTexts(d, TitleDlgIds::IDC_TITLE_LIST); });
    CTitleDlg fromItemDialog; // as "ﾀｲﾄﾙ選択" opens it
    fromItemDialog.DoModal();
    EXPECT_EQ(offered, (QStringList{"Default", "Typed"}));

    m_ui->OnModal([&](CDialog& d) {
        Retype(d, TitleDlgIds::IDC_TITLE, "Listed");
        Click(d, IDOK);
    });
    CTitleDlg again;
    EXPECT_EQ(again.DoModal(), IDOK);
    Run(
        [&](COptionDlg& d) {
            Click(d, kSelectTitle);
            Click(d, IDCANCEL);
        },
        [&](CTitleDlg& t) { offered = ListTexts(t, TitleDlgIds::IDC_TITLE_LIST); });
    EXPECT_EQ(offered, (QStringList{"Default", "Listed", "Typed"}));
}

TEST_F(OptionDlgTest, ACancelledTitleListOrOptionsLeavesTheCurrentTitle) {
    WriteFile("[Option]\r\nCurTitle=Disk\r\n");
    Run(
        [&](COptionDlg& d) {
            Click(d, kSelectTitle); // the title list is cancelled: nothing changes
            EXPECT_EQ(EditText(d, kName), QString("Disk"));
            Click(d, kSelectTitle); // chosen this time, then the options are cancelled
            EXPECT_EQ(EditText(d, kName), QString("Other"));
            Click(d, IDCANCEL);
        },
        [&, run = 0](CTitleDlg& t) mutable {
            if (run++ == 0)
                return; // left open: cancelled
            Retype(t, TitleDlgIds::IDC_TITLE, "Other");
            Click(t, IDOK);
        });
    // Only the title list's own OK wrote its list; "CurTitle" still names one title.
    EXPECT_EQ(FileBytes(),
              "[Option]\r\nCurTitle=Disk\r\n[CurSetting]\r\nTitles=Default|Other|\r\n");
}

// A write that fails is told by the profile's own report, not again by the dialog; OK then keeps
// the dialog open with what it shows, and OK once the file can be written stores it.
TEST_F(OptionDlgTest, OkWhoseWritesFailStaysOpenWithTheValuesShown) {
    WriteFile("[Option]\r\nCurTitle=Disk\r\n[Disk]\r\nColumn=4\r\n");
    const std::string before = FileBytes();
    const int result = Run([&](COptionDlg& d) {
        Retype(d, kColumn, "5");
        EXPECT_TRUE(BlockWrites());
        Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(EditText(d, kColumn), QString("5"));
        EXPECT_EQ(FileBytes(), before);
        UnblockWrites();
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_app->GetProfileString("Disk", "Column", "?"), CString("5"));
    for (const std::string& text : MessagesUtf8())
        EXPECT_EQ(text.rfind("設定ファイル「", 0), 0u) << text;
}

TEST_F(OptionDlgTest, TheGuideColourIsWrittenAtOnceAndSurvivesCancel) {
    m_ui->AnswerColorDialog(RGB(0, 128, 255));
    const int result = Run([&](COptionDlg& d) {
        Click(d, kGuideColor);
        Click(d, kGuideColor); // no colour queued: this one is cancelled and writes nothing
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(m_ui->Events().size(), 2u);
    for (const auto& e : m_ui->Events()) {
        EXPECT_EQ(e.kind, CUiRecorder::Event::Kind::ColorDialog);
        EXPECT_EQ(e.initialColor, 0u); // black, not the stored guide colour
        EXPECT_EQ(e.flags, 0u);
    }
    EXPECT_EQ(FileBytes(), "[Option]\r\nHojosen=16744448\r\n");
}
} // namespace

// The setting name changed to another title that exists shows that title's sheet, so OK writes
// what the user sees there: typed or chosen from the list, its layout is loaded, only what the
// user then changes is written, and the title it opened with keeps its own sheet.
TEST_F(OptionDlgTest, ASettingNameOfAnExistingTitleShowsAndKeepsItsSheet) {
    const char* const kFile = "[Option]\r\nCurTitle=Default\r\n"
                              "[Default]\r\nColumn=3\r\nLine=3\r\nWidth=275\r\nHeight=275\r\n"
                              "[会計FD]\r\nColumn=2\r\nLine=5\r\nWidth=275\r\nHeight=200\r\n"
                              "[CurSetting]\r\nTitles=Default|会計FD|\r\n";
    struct Case {
        const char* how;
        bool fromList;
    };
    for (const Case& c : {Case{"typed", false}, Case{"chosen in the list", true}}) {
        SCOPED_TRACE(c.how);
        WriteFile(kFile);
        Run(
            [&](COptionDlg& d) {
                Retype(d, kColumn, "4"); // a change to Default's sheet, then another name
                if (c.fromList)
                    Click(d, kSelectTitle);
                else
                    Retype(d, kName, "会計FD");
                EXPECT_EQ(EditText(d, kName), QString("会計FD"));
                EXPECT_EQ(EditText(d, kColumn), QString("2"));
                EXPECT_EQ(EditText(d, kLine), QString("5"));
                EXPECT_EQ(EditText(d, kHeight), QString("200"));
                EXPECT_FALSE(Checked(d, kFdMo) || Checked(d, kFdOnly) || Checked(d, kMoOnly));
                Retype(d, kMaxPage, "2");
                Click(d, IDOK);
            },
            [&](CTitleDlg& t) {
                Retype(t, TitleDlgIds::IDC_TITLE, "会計FD");
                Click(t, IDOK);
            });
        EXPECT_EQ(FileBytes(),
                  Bytes("[Option]\r\nCurTitle=会計FD\r\n"
                        "[Default]\r\nColumn=3\r\nLine=3\r\nWidth=275\r\nHeight=275\r\n"
                        "[会計FD]\r\nColumn=2\r\nLine=5\r\nWidth=275\r\nHeight=200\r\n"
                        "MaxPage=2\r\nUnitMode=1\r\nGap=10\r\nTop=10\r\nLeft=10\r\nNoCutLine=0\r\n"
                        "[CurSetting]\r\nTitles=Default|会計FD|\r\n"
                        "[PrintMode]\r\nbTransparent=0\r\n"));
    }
}

// Back to the name it opened with, the dialog shows that title's sheet again; a new name keeps
// the values shown and stores them under it.
TEST_F(OptionDlgTest, ANameTypedBackOrNewKeepsWhatOkWillWriteInSight) {
    WriteFile("[Option]\r\nCurTitle=Disk\r\n[Disk]\r\nColumn=3\r\n[Other]\r\nColumn=7\r\n");
    Run([&](COptionDlg& d) {
        Retype(d, kName, "Other");
        EXPECT_EQ(EditText(d, kColumn), QString("7"));
        Retype(d, kName, "Disk");
        EXPECT_EQ(EditText(d, kColumn), QString("3"));
        Retype(d, kName, "Other");
        Retype(d, kName, "Brand new");
        EXPECT_EQ(EditText(d, kColumn), QString("7"));
        Click(d, IDOK);
    });
    EXPECT_EQ(m_app->GetProfileString("Brand new", "Column", "?"), CString("7"));
    EXPECT_EQ(m_app->GetProfileString("Other", "Column", "?"), CString("7"));
    EXPECT_EQ(m_app->GetProfileString("Disk", "Column", "?"), CString("3"));
}
