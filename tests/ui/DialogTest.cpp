// The dialog framework driven through real widgets: layout from the template, the modal loop
// and its keys, modeless life, data exchange and its notification lockout, the edits' code page
// and length rules, list boxes, message boxes and beeps.
#include "platform/ui/Dialog.h"
#include "platform/text/CodePage.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TestSeam.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WndImpl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <filesystem>

namespace {
constexpr UINT kProbeTemplate = 9001;
using K = DlgControl;

// Positions and sizes are in dialog units, which the tests convert to pixels with the base units.
// The order matters: OK stands before the first edit, so the focus test shows that the focus goes
// by kind of control and not by position, and the group box comes after the check box it frames,
// which the click test relies on.
const DlgTemplate kProbe{kProbeTemplate,
                         "試験",
                         200,
                         120,
                         "system",
                         10,
                         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                         {
                             {K::DefPushButton, IDOK, "OK", 140, 6, 50, 14},
                             {K::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 140, 23, 50, 14},
                             {K::Edit, 10, "", 10, 10, 100, 13},
                             {K::Edit, 11, "", 10, 26, 100, 13, ES_READONLY},
                             {K::ListBox, 20, "", 10, 42, 100, 50, LBS_SORT},
                             {K::CheckBox, 30, "印", 140, 45, 40, 10},
                             {K::Static, 40, "文字", 140, 60, 40, 8},
                             {K::PushButton, 50, "押す", 140, 75, 50, 14},
                             {K::GroupBox, IDC_STATIC, "枠", 135, 40, 60, 55},
                             {K::Edit, 60, "", 10, 100, 40, 13, WS_DISABLED},
                         }};

// The handlers count notifications, so a test can tell a change made by the user from one made by
// data exchange. The dialog is used both on the stack with DoModal and on the heap with Create.
class CProbeDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    CProbeDlg() : CDialog(kProbeTemplate) {}
    // The flag belongs to the test and outlives the dialog, so it can still be read after the
    // object is gone.
    ~CProbeDlg() override {
        if (m_pDeleted)
            *m_pDeleted = true;
    }

    CListBox m_list;
    CEdit m_edit;
    CString m_strText = Sjis("初め");
    CString m_strReadOnly;
    int m_nCheck = 0;

    int changes = 0, pushes = 0, dblclicks = 0, selchanges = 0;
    // Starts at LB_ERR, so a double click reported before the selection is made would show up as a
    // wrong index.
    int selectionAtDblClick = LB_ERR;
    bool selfDeleting = false;
    bool* m_pDeleted = nullptr;

    // The controls are attached before any values move, and this is what lets the tests work
    // through m_list and m_edit while the dialog is open. The same function serves both
    // directions: UpdateData(FALSE) shows the members, UpdateData(TRUE) reads the controls back.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, 20, m_list);
        DDX_Control(pDX, 10, m_edit);
        DDX_Text(pDX, 10, m_strText);
        DDX_Text(pDX, 11, m_strReadOnly);
        DDX_Check(pDX, 30, m_nCheck);
    }
    void OnChangeText() { ++changes; }
    void OnPush() { ++pushes; }
    void OnDblclkList() {
        ++dblclicks;
        selectionAtDblClick = m_list.GetCurSel();
    }
    void OnSelchangeList() { ++selchanges; }
    // Deletion is opt-in, because most tests keep the dialog on the stack, where delete would be
    // undefined behaviour. Nothing may touch the object after this call.
    void PostNcDestroy() override {
        if (selfDeleting)
            delete this;
    }
};

// clang-format off
BEGIN_MESSAGE_MAP(CProbeDlg, CDialog)
    ON_EN_CHANGE(10, OnChangeText)
    ON_BN_CLICKED(50, OnPush)
    ON_LBN_DBLCLK(20, OnDblclkList)
    ON_LBN_SELCHANGE(20, OnSelchangeList)
END_MESSAGE_MAP()
// clang-format on

// Types text as a user would, one key per character (QTest::keyClicks knows ASCII only).
void TypeText(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the basic plane is two QChars and must arrive in one key event, so n
        // is 2 for a surrogate pair and the index then skips the second half.
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}

// The result is null when the control's widget is of another class than W, so the template's
// control kind must match the type asked for.
template <class W> W* Control(const CWnd& dialog, int id) {
    return dynamic_cast<W*>(WidgetOf(dialog.GetDlgItem(id)));
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDialogTemplate(kProbe);
        // The process id in the name keeps test programs running at the same time from sharing a
        // profile, and a leftover from an earlier run is removed first.
        m_path = std::filesystem::temp_directory_path() /
                 ("dialogtest-" + std::to_string(::getpid()) + ".ini");
        std::filesystem::remove(m_path);
        m_app.SetProfilePath(m_path.string());
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    CWinApp m_app{"VYL Raziza"};
    // Stands in for the user. A function given to OnModal runs while DoModal has the dialog open,
    // so it must be set before DoModal is called. Message boxes, beeps and colour dialogs are
    // recorded as events in place of waiting for someone.
    CUiRecorder m_ui;
    std::filesystem::path m_path;
};

TEST_F(DialogTest, BaseUnitsComeFromTheJapaneseDialogFont) {
    // "system" 10 is IPAGothic at 13 pixels: letters 6.5 pixels wide on average, 13 high.
    const CSize base = DialogBaseUnits("system", 10);
    QFont font("IPAGothic");
    font.setPixelSize(13);
    // A substituted font would have other widths, so the test stops here if the real one is not
    // installed.
    ASSERT_EQ(QFontInfo(font).family(), QString("IPAGothic"));
    const QFontMetrics metrics(font);
    // The 52 letters are averaged with rounding up in integer arithmetic: at 6.5 pixels they span
    // 338, 338 / 26 = 13, and (13 + 1) / 2 = 7.
    EXPECT_EQ(
        base.cx,
        (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 +
         1) /
            2);
    EXPECT_EQ(base.cy, metrics.height());
    EXPECT_EQ(base.cx, 7);
}

TEST_F(DialogTest, ControlsStandWhereTheTemplateSaysInBaseUnits) {
    CProbeDlg dlg;
    m_ui.OnModal([&](CDialog& d) {
        const CSize base = d.GetBaseUnits();
        // Horizontal dialog units are quarters of base.cx and vertical ones eighths of base.cy.
        // With a base of 7 by 13, the 200 by 120 window becomes 350 by 195 pixels.
        auto px = [&](int du, int unit, int per) {
            return static_cast<int>(std::lround(du * unit / double(per)));
        };
        QWidget* window = WidgetOf(&d);
        EXPECT_EQ(window->size(), QSize(px(200, base.cx, 4), px(120, base.cy, 8)));
        EXPECT_EQ(window->windowTitle(), QString("試験"));
        struct Case {
            int id;
            int x, y, cx, cy;
        };
        for (const Case& c : {Case{IDOK, 140, 6, 50, 14}, Case{10, 10, 10, 100, 13},
                              Case{20, 10, 42, 100, 50}, Case{30, 140, 45, 40, 10}}) {
            SCOPED_TRACE(c.id);
            QWidget* w = WidgetOf(d.GetDlgItem(c.id));
            ASSERT_NE(w, nullptr);
            // Both edges are rounded and the size is their difference; the size is not rounded by
            // itself. For the list box, 42 gives a top of 68 and 92 gives a bottom of 150, so it
            // is 82 high, where rounding 50 alone would give 81.
            const int left = px(c.x, base.cx, 4), top = px(c.y, base.cy, 8);
            EXPECT_EQ(w->geometry(), QRect(left, top, px(c.x + c.cx, base.cx, 4) - left,
                                           px(c.y + c.cy, base.cy, 8) - top));
        }
        // The grey dialog colours.
        EXPECT_EQ(window->palette().color(QPalette::Window), QColor(192, 192, 192));
        EXPECT_EQ(window->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        // The template's styles: a read-only edit, a disabled one, the default button.
        EXPECT_TRUE(Control<QLineEdit>(d, 11)->isReadOnly());
        EXPECT_FALSE(Control<QLineEdit>(d, 60)->isEnabled());
        EXPECT_TRUE(Control<QPushButton>(d, IDOK)->isDefault());
        // The group box lies under the controls it frames, so clicks reach them.
        QWidget* check = WidgetOf(d.GetDlgItem(30));
        // childAt returns the topmost child at the point, so a group box stacked above the check
        // box would be found in its place.
        EXPECT_EQ(window->childAt(check->geometry().center()), check);
        // The keyboard starts in the first field to type in, though OK comes first in the
        // template.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(10));
    });
    dlg.DoModal();
}

TEST_F(DialogTest, EnterEndsWithOkAndTakesTheControls) {
    CProbeDlg dlg;
    m_ui.OnModal([&](CDialog& d) {
        QLineEdit* edit = Control<QLineEdit>(d, 10);
        EXPECT_EQ(edit->text(), QString("初め")); // OnInitDialog showed the member
        edit->setFocus();
        // With the old text selected, the first typed character replaces it, so the result is the
        // typed text alone.
        edit->selectAll();
        TypeText(edit, QString("札幌abc"));
        QTest::mouseClick(Control<QCheckBox>(d, 30), Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The member holds code page 932 bytes while the widget holds Unicode, so the expected text is
    // converted before the comparison.
    EXPECT_EQ(dlg.m_strText, Sjis("札幌abc"));
    EXPECT_EQ(dlg.m_nCheck, 1);
    // The dialog object lives on after DoModal with its members filled, but its window is already
    // gone.
    EXPECT_FALSE(dlg.IsWindow());
}

TEST_F(DialogTest, EscCancelAndTheCloseBoxEndWithCancelAndTakeNothing) {
    // The three ways out are a key, a button and the window's own close request; all must give the
    // same result.
    const std::vector<std::function<void(CDialog&)>> endings = {
        [](CDialog& d) { QTest::keyClick(Control<QLineEdit>(d, 10), Qt::Key_Escape); },
        [](CDialog& d) { QTest::mouseClick(Control<QPushButton>(d, IDCANCEL), Qt::LeftButton); },
        [](CDialog& d) { WidgetOf(&d)->close(); },
    };
    for (size_t i = 0; i < endings.size(); ++i) {
        SCOPED_TRACE(i);
        CProbeDlg dlg;
        m_ui.OnModal([&](CDialog& d) {
            // The typed x makes the edit differ from the member, so an unwanted transfer on the
            // way out would be noticed.
            QTest::keyClicks(Control<QLineEdit>(d, 10), "x");
            endings[i](d);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.m_strText, Sjis("初め"));
    }
}

TEST_F(DialogTest, ShowingValuesRaisesNoChangeNotificationTypingDoes) {
    CProbeDlg dlg;
    m_ui.OnModal([&](CDialog& d) {
        auto& probe = static_cast<CProbeDlg&>(d);
        EXPECT_EQ(probe.changes, 0); // OnInitDialog's show
        probe.m_strText = Sjis("新しい値");
        // Showing the new value does change the edit's text, but the exchange holds the
        // notification back, so the counter stays at 0.
        probe.UpdateData(FALSE);
        EXPECT_EQ(probe.changes, 0);
        EXPECT_EQ(Control<QLineEdit>(d, 10)->text(), QString("新しい値"));
        QTest::keyClicks(Control<QLineEdit>(d, 10), "ab");
        EXPECT_EQ(probe.changes, 2); // one per keystroke
        // Outside data exchange, setting the text notifies, as on the old platform.
        probe.m_edit.SetWindowText("z");
        EXPECT_EQ(probe.changes, 3);
        EXPECT_EQ(probe.m_edit.GetWindowText(), CString("z"));
        d.EndDialog(IDOK);
    });
    dlg.DoModal();
}

TEST_F(DialogTest, EditsRefuseWhatCodePage932CannotHoldWithABeep) {
    CProbeDlg dlg;
    m_ui.OnModal([&](CDialog& d) {
        QLineEdit* edit = Control<QLineEdit>(d, 10);
        // Clearing may notify but does not beep, so the beep count still starts from 0.
        edit->clear();
        TypeText(edit, QString::fromUtf8("あ한い"));
        // The characters come as separate keys, so the Hangul one is refused alone and its
        // neighbours stay.
        EXPECT_EQ(edit->text(), QString("あい"));
        EXPECT_EQ(m_ui.BeepCount(), 1);
        // Code page 932's 0x8160 is the full-width tilde U+FF5E; the wave dash U+301C that
        // Shift_JIS maps there (and input methods give) is taken as that character.
        TypeText(edit, QString::fromUtf8("\u301C"));
        EXPECT_EQ(m_ui.BeepCount(), 1);
        EXPECT_EQ(edit->text(), QString::fromUtf8("あい\uFF5E"));
        TypeText(edit, QString::fromUtf8("\uFF5E"));
        EXPECT_EQ(m_ui.BeepCount(), 1);
        // Cancelling transfers nothing by itself, so the explicit UpdateData fills the member. It
        // still works after EndDialog because the controls exist until DoModal returns.
        d.EndDialog(IDCANCEL);
        d.UpdateData(TRUE);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_strText, Sjis("あい\uFF5E\uFF5E"));
    // Right counts bytes, so 4 covers both full-width tildes, and the wave dash has been stored
    // with the same two bytes as the tilde.
    EXPECT_EQ(dlg.m_strText.Right(4), CString("\x81\x60\x81\x60"));
}

TEST_F(DialogTest, EditsTakeAtMost259BytesAndCutAPasteOnACharacterBoundary) {
    CProbeDlg dlg;
    m_ui.OnModal([&](CDialog& d) {
        QLineEdit* edit = Control<QLineEdit>(d, 10);
        edit->clear();
        // The limit counts code page bytes, not characters. 256 letters leave room for 3 bytes:
        // one two-byte kana brings the total to 258, and the second kana would need 260.
        edit->insert(QString(256, 'a'));
        EXPECT_EQ(m_ui.BeepCount(), 0);
        edit->insert(QString::fromUtf8("あいう")); // 6 bytes; 3 fit, so one character
        EXPECT_EQ(edit->text(), QString(256, 'a') + QString::fromUtf8("あ"));
        EXPECT_EQ(m_ui.BeepCount(), 1);
        QTest::keyClicks(edit, "b"); // 259th byte
        QTest::keyClicks(edit, "c"); // 260th: refused
        // 256 letters, one kana and b are 258 characters but 259 bytes, which is why this number
        // differs from the GetLength check below.
        EXPECT_EQ(edit->text().size(), 258);
        EXPECT_EQ(m_ui.BeepCount(), 2);
        d.UpdateData(TRUE);
        d.EndDialog(IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_strText.GetLength(), 259);
    // The last three bytes are the two of the kana and the one of b, which shows that the cut did
    // not split a character.
    EXPECT_EQ(dlg.m_strText.Right(3), Sjis("あb"));
}

TEST_F(DialogTest, ListBoxSortsIgnoringCaseAndFindsExactly) {
    CProbeDlg dlg;
    m_ui.OnModal([&](CDialog& d) {
        auto& probe = static_cast<CProbeDlg&>(d);
        CListBox& list = probe.m_list;
        EXPECT_EQ(d.GetDlgItem(20), &list); // DDX_Control attached the member
        // AddString returns the index where the sorted text landed. b and A each go in front of
        // what is there, and the second kana goes in front of the first, so the list ends as A, b,
        // Default, ア, ヂ.
        EXPECT_EQ(list.AddString("Default"), 0);
        EXPECT_EQ(list.AddString("b"), 0);
        EXPECT_EQ(list.AddString("A"), 0);
        EXPECT_EQ(list.AddString(Sjis("ヂ")), 3); // 0x83 0x61: its trail byte is no letter
        EXPECT_EQ(list.AddString(Sjis("ア")), 3); // 0x83 0x41
        EXPECT_EQ(list.GetCount(), 5);
        EXPECT_EQ(list.FindStringExact(-1, "default"), 2);
        EXPECT_EQ(list.FindStringExact(-1, "B"), 1);
        EXPECT_EQ(list.FindStringExact(-1, Sjis("ア")), 3);
        EXPECT_EQ(list.FindStringExact(-1, Sjis("ヂ")), 4);
        // The search wants the whole text; a leading part of an entry does not match.
        EXPECT_EQ(list.FindStringExact(-1, "Defaul"), LB_ERR);
        // The search begins after index 2, passes 3, 4, 0 and 1, and comes to the starting entry
        // last.
        EXPECT_EQ(list.FindStringExact(2, "default"), 2); // wraps round to the start
        CString text;
        list.GetText(4, text);
        EXPECT_EQ(text, Sjis("ヂ"));
        // The length is in bytes, so one kana counts 2.
        EXPECT_EQ(list.GetTextLen(4), 2);
        EXPECT_EQ(list.GetCurSel(), LB_ERR);
        EXPECT_EQ(list.SetCurSel(1), 1);
        EXPECT_EQ(probe.selchanges, 0); // the program's selection does not notify
        EXPECT_EQ(list.GetCurSel(), 1);
        // The return value is the number of entries left, not an index. Deleting the selected
        // entry leaves no selection.
        EXPECT_EQ(list.DeleteString(1), 4);
        EXPECT_EQ(list.GetCurSel(), LB_ERR);
        EXPECT_EQ(list.DeleteString(9), LB_ERR);

        // The user: a click selects (LBN_SELCHANGE), a double click reports LBN_DBLCLK.
        auto* widget = Control<QListWidget>(d, 20);
        // After the deletion, item 1 is Default. Its centre is in viewport coordinates, so the
        // mouse events go to the viewport and not to the list widget.
        const QPoint second = widget->visualItemRect(widget->item(1)).center();
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, second);
        EXPECT_EQ(probe.selchanges, 1);
        EXPECT_EQ(list.GetCurSel(), 1);
        QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, second);
        EXPECT_EQ(probe.dblclicks, 1);
        // The handler read the selection while it ran, so the entry must already be selected when
        // the double click is reported.
        EXPECT_EQ(probe.selectionAtDblClick, 1);
        d.EndDialog(IDOK);
    });
    dlg.DoModal();
}

TEST(ListTextOrder, FoldsSingleByteLettersOnly) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // "_" before "a" fixes the direction of folding: it lies between the upper and lower case
    // letters, so folding to upper case would reverse the result. "z" before 0x83 needs bytes
    // compared as unsigned, and the pair 0x41 and 0x61 after 0x83 must stay different because they
    // are trail bytes.
    const Case cases[] = {
        {"abc", "ABC", 0}, {"a", "B", -1}, {"Default", "default", 0},    {"_", "a", -1},
        {"ab", "abc", -1}, {"", "a", -1},  {"\x83\x41", "\x83\x61", -1}, {"z", "\x83\x41", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const int r = CompareListText(c.a, c.b);
        // Only the sign of the result is checked, so the comparison may return any magnitude.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        // Swapping the arguments must flip the sign, since a sort needs an order that agrees both
        // ways.
        const int back = CompareListText(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

TEST_F(DialogTest, ChecksExchangeAllThreeStates) {
    for (int state : {0, 1, 2}) {
        CProbeDlg dlg;
        dlg.m_nCheck = state;
        m_ui.OnModal([&](CDialog& d) {
            auto& probe = static_cast<CProbeDlg&>(d);
            // Indexed by the member's value: 0 is clear, 1 is checked and 2 is the third, partly
            // checked state.
            const Qt::CheckState shown[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
            EXPECT_EQ(Control<QCheckBox>(d, 30)->checkState(), shown[state]);
            // A value no check box can give, so the next check fails if UpdateData does not write
            // the member.
            probe.m_nCheck = -5;
            d.UpdateData(TRUE);
            EXPECT_EQ(probe.m_nCheck, state);
            d.EndDialog(IDOK);
        });
        dlg.DoModal();
    }
}

TEST_F(DialogTest, PushButtonsReachTheMessageMap) {
    CProbeDlg dlg;
    m_ui.OnModal([&](CDialog& d) {
        QTest::mouseClick(Control<QPushButton>(d, 50), Qt::LeftButton);
        // Space on the focused button presses it; Enter presses the focused button, not OK.
        QPushButton* push = Control<QPushButton>(d, 50);
        push->setFocus();
        QTest::keyClick(push, Qt::Key_Space);
        // One push from the mouse and one from Space. The dialog must still be open afterwards,
        // since an ordinary push button does not end it.
        EXPECT_EQ(static_cast<CProbeDlg&>(d).pushes, 2);
        EXPECT_TRUE(d.IsWindowVisible());
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(DialogTest, ModelessDialogDeletesItselfOnceItsWindowIsGone) {
    bool deleted = false;
    // The dialog must be on the heap, because PostNcDestroy deletes it once selfDeleting is set.
    auto* dlg = new CProbeDlg;
    dlg->selfDeleting = true;
    dlg->m_pDeleted = &deleted;
    ASSERT_TRUE(dlg->Create(kProbeTemplate));
    EXPECT_TRUE(dlg->IsWindow());
    EXPECT_EQ(Control<QLineEdit>(*dlg, 10)->text(), QString("初め"));
    // The widget is watched on its own because it can outlive the dialog object; QPointer turns
    // null when the widget is destroyed.
    QPointer<QWidget> window = WidgetOf(dlg);
    // dlg is dangling after this call, so the checks that follow use the flag and the watched
    // widget.
    dlg->DestroyWindow();
    EXPECT_TRUE(deleted);
    // No event loop runs here, so a deferred deletion would stay queued unless it is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(DialogTest, MissingTemplateFailsToRun) {
    CDialog dlg(4242);
    // -1 differs from both IDOK and IDCANCEL, so a caller can tell a dialog that never opened from
    // one the user cancelled.
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(4242));
}

TEST_F(DialogTest, MessageBoxesCarryTheApplicationTitle) {
    CWnd wnd;
    // With no caption given, the box takes the title that the fixture passed to m_app.
    EXPECT_EQ(wnd.MessageBox(Sjis("既に登録されています。")), IDOK);
    EXPECT_EQ(wnd.MessageBox("text", "own caption"), IDOK);
    MessageBeep(0);
    ASSERT_EQ(m_ui.Events().size(), 3u);
    EXPECT_EQ(m_ui.Events()[0].text, Sjis("既に登録されています。"));
    EXPECT_EQ(m_ui.Events()[0].caption, CString("VYL Raziza"));
    EXPECT_EQ(m_ui.Events()[1].caption, CString("own caption"));
    EXPECT_EQ(m_ui.Events()[2].kind, CUiRecorder::Event::Kind::Beep);
}

TEST_F(DialogTest, ColourDialogIsAnsweredThroughTheSeam) {
    // One answer serves one dialog: the first DoModal takes the colour and returns IDOK, and the
    // second finds none and is cancelled.
    m_ui.AnswerColorDialog(RGB(0, 255, 0));
    CColorDialog chosen;
    ASSERT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.GetColor(), RGB(0, 255, 0));
    CColorDialog cancelled(RGB(1, 2, 3), CC_RGBINIT);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    ASSERT_EQ(m_ui.Events().size(), 2u);
    // The cancelled dialog is recorded too, with the starting colour and flags its constructor
    // received.
    EXPECT_EQ(m_ui.Events()[1].initialColor, RGB(1, 2, 3));
    EXPECT_EQ(m_ui.Events()[1].flags, CC_RGBINIT);
}
} // namespace
