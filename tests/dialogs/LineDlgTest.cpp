// The decoration line dialog, driven through its widgets with a view and its document: what it
// reads, what OK, the view update and the colour button write (read back from the file), and
// what Cancel leaves alone.
#include "dialogs/LineDlg.h"
#include "dialogs/LineDlgIds.h"

#include "DialogFixture.h"
#include "platform/ui/Document.h"
#include "render/VylcardView.h"
#include "settings/LineColor.h"

#include <QScreen>

namespace {
constexpr int kWidth = LineDlgIds::IDC_WIDTH;
constexpr int kColor = LineDlgIds::IDC_COLOR;
constexpr int kStartX = LineDlgIds::IDC_START_X;
constexpr int kStartY = LineDlgIds::IDC_START_Y;
constexpr int kEndX = LineDlgIds::IDC_END_X;
constexpr int kEndY = LineDlgIds::IDC_END_Y;
constexpr int kViewUpdate = LineDlgIds::IDC_VIEW_UPDATE;

// A view that counts the redraws its document asks for.
class CCountingView : public CVylcardView {
public:
    void OnUpdate(CView*, long, CObject*) override { ++updates; }
    int updates = 0;
};

class LineDlgTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        m_view = std::make_unique<CCountingView>();
        m_doc.AddView(m_view.get());
    }
    void TearDown() override {
        m_doc.RemoveView(m_view.get());
        m_view.reset();
        DialogFixture::TearDown();
    }
    int Run(int line, std::function<void(CLineDlg&)> drive) {
        CLineDlg dlg(m_view.get());
        EXPECT_EQ(dlg.m_pView, m_view.get());
        dlg.m_nLine = line;
        m_ui->OnModal([&](CDialog& d) { drive(static_cast<CLineDlg&>(d)); });
        return dlg.DoModal();
    }

    CDocument m_doc;
    std::unique_ptr<CCountingView> m_view;
};

TEST_F(LineDlgTest, AMissingLineShowsItsDefaultsAndOkWritesThemAll) {
    const int result = Run(3, [&](CLineDlg& d) {
        EXPECT_EQ(d.GetWindowText(), Sjis("装飾線設定"));
        for (int id : {kStartX, kStartY, kEndX, kEndY})
            EXPECT_EQ(EditText(d, id), QString("0")) << id;
        EXPECT_EQ(EditText(d, kWidth), QString("1"));
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(FileBytes(),
              "[Default]\r\nLine3sx=0\r\nLine3sy=0\r\nLine3ex=0\r\nLine3ey=0\r\nLine3Width=1\r\n");
    EXPECT_EQ(m_view->updates, 0); // the opener redraws, not the dialog
}

TEST_F(LineDlgTest, TypedValuesAreStoredAsTypedInTheCurrentTitle) {
    WriteFile("[Option]\r\nCurTitle=FD\r\n[FD]\r\nLine1sx=5\r\nLine1sy=6\r\nLine1ex=7\r\nLine1ey="
              "8\r\nLine1Width=9\r\n");
    Run(1, [&](CLineDlg& d) {
        EXPECT_EQ(EditText(d, kStartX), QString("5"));
        EXPECT_EQ(EditText(d, kWidth), QString("9"));
        Retype(d, kStartX, "12abc");
        Retype(d, kEndY, "-3");
        Retype(d, kWidth, "");                             // an empty width is stored empty
        EXPECT_EQ(EditText(d, kStartX), QString("12abc")); // the change handler changes nothing
        QTest::keyClick(Control<QLineEdit>(d, kEndY), Qt::Key_Return);
    });
    EXPECT_EQ(FileBytes(),
              "[Option]\r\nCurTitle=FD\r\n[FD]\r\nLine1sx=12abc\r\nLine1sy=6\r\nLine1ex=7\r\n"
              "Line1ey=-3\r\nLine1Width=\r\n");
}

TEST_F(LineDlgTest, ViewUpdateWritesRedrawsAndStaysOpen) {
    Run(2, [&](CLineDlg& d) {
        Retype(d, kEndX, "250");
        Click(d, kViewUpdate);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(m_view->updates, 1);
        EXPECT_EQ(m_app->GetProfileString("Default", "Line2ex", "?"), CString("250"));
        Click(d, IDCANCEL);
    });
    // Cancel undoes nothing that the view update wrote.
    EXPECT_EQ(m_app->GetProfileString("Default", "Line2ex", "?"), CString("250"));
}

TEST_F(LineDlgTest, TheWholeColourIsWrittenAtOnceAndSurvivesCancel) {
    // The old key as the old program wrote it (the low 16 bits, signed), the whole colour beside.
    struct Case {
        COLORREF chosen;
        const char* stored;
        const char* whole;
    };
    const Case cases[] = {
        {RGB(255, 0, 0), "255", "255"},         {RGB(0, 255, 0), "-256", "65280"},
        {RGB(255, 255, 255), "-1", "16777215"}, {RGB(0, 0, 255), "0", "16711680"},
        {RGB(0, 255, 255), "-256", "16776960"}, {RGB(18, 52, 86), "13330", "5649426"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        m_ui->AnswerColorDialog(c.chosen);
        const int result = Run(1, [&](CLineDlg& d) {
            Retype(d, kStartX, "40");
            Click(d, kColor);
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(FileBytes(), std::string("[Default]\r\nLine1Col=") + c.stored +
                                   "\r\nLine1ColRGB=" + c.whole + "\r\n");
        // The drawing reads the whole colour back; the old program's 16-bit integer read
        // still finds the red and green it stored itself.
        EXPECT_EQ(CLineColor::Load("Default", "Line1Col"), c.chosen);
        EXPECT_EQ(m_app->GetProfileInt("Default", "Line1Col", 7), c.chosen & 0xFFFF);
    }
    // The colour dialog never starts from the line's colour: initial 0, no flags.
    for (const CUiRecorder::Event& e : m_ui->Events()) {
        if (e.kind == CUiRecorder::Event::Kind::ColorDialog) {
            EXPECT_EQ(e.initialColor, 0u);
            EXPECT_EQ(e.flags, 0u);
        }
    }
}

TEST_F(LineDlgTest, ACancelledColourDialogWritesNothing) {
    Run(1, [&](CLineDlg& d) {
        Click(d, kColor); // nothing queued: the colour dialog is cancelled
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(FileExists());
}

TEST_F(LineDlgTest, OkFollowsACurrentTitleChangeTheColourKeepsTheTitleItRead) {
    WriteFile("[Option]\r\nCurTitle=A\r\n");
    m_ui->AnswerColorDialog(RGB(255, 0, 0));
    Run(2, [&](CLineDlg& d) {
        WriteFile("[Option]\r\nCurTitle=B\r\n"); // another running instance switches titles
        Click(d, kColor);                        // to the title read at opening
        EXPECT_EQ(d.m_strTitle, CString("A"));
        Click(d, IDOK); // to the title current now
    });
    EXPECT_EQ(FileBytes(),
              "[Option]\r\nCurTitle=B\r\n[A]\r\nLine2Col=255\r\nLine2ColRGB=255\r\n"
              "[B]\r\nLine2sx=0\r\nLine2sy=0\r\nLine2ex=0\r\nLine2ey=0\r\nLine2Width=1\r\n");
}

TEST_F(LineDlgTest, OpensAtTheTopRightOfTheScreenWithTheTemplatesLayout) {
    Run(1, [&](CLineDlg& d) {
        QWidget* window = WidgetOf(&d);
        const int screenWidth = QGuiApplication::primaryScreen()->size().width();
        EXPECT_EQ(window->frameGeometry().topLeft(),
                  QPoint(screenWidth - window->frameGeometry().width(), 0));
        ExpectPlaces(d, {{kColor, 130, 45, 45, 14},
                         {kStartX, 40, 15, 40, 13},
                         {kWidth, 15, 100, 40, 13},
                         {kViewUpdate, 130, 95, 50, 14}});
        EXPECT_EQ(Control<QPushButton>(d, kViewUpdate)->text(), QString("ﾋﾞｭｰ更新"));
    });
}
} // namespace
