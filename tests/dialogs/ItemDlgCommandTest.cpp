// The view's item input command in a frame window: one modeless dialog at a time, the single
// label with its guide grid while it is open, item input, print and print preview grayed in the
// menu and for every command route meanwhile, and the full sheet again after OK or Cancel.
#include "dialogs/ItemDlg.h"

#include "DialogFixture.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ActionCmdUI.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/ResourceRegistry.h"
#include "render/CommandIds.h"
#include "render/VylcardView.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <iterator>

namespace {
constexpr UINT kRes = 9300;

class CItemCmdDoc : public CDocument {
    DECLARE_DYNCREATE(CItemCmdDoc)
};
IMPLEMENT_DYNCREATE(CItemCmdDoc, CDocument)

class CItemCmdFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CItemCmdFrame)
};
IMPLEMENT_DYNCREATE(CItemCmdFrame, CFrameWnd)

const StringResource kStrings[] = {{kRes, "項目入力の試験\nItemCmd"}};

void RegisterItemCmdResources() {
    AfxRegisterStrings(kStrings, std::size(kStrings));
    AfxRegisterMenu(
        kRes, {MenuPopup("表示(\036V\037ﾋ)",
                         {MenuCommand("入力", ID_ITEM_INPUT), MenuCommand("印刷", ID_FILE_PRINT),
                          MenuCommand("印刷プレビュー", ID_FILE_PRINT_PREVIEW)})});
}

std::vector<QWidget*> ItemDialogs() {
    std::vector<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString("項目入力"))
            found.push_back(w);
    return found;
}

class ItemInputCommand : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        WriteFile("[Default]\r\nタイトル1=ABC\r\n");
        m_app->Profile().Revalidate();
        RegisterItemCmdResources();
        m_app->AddDocTemplate(new CSingleDocTemplate(kRes, RUNTIME_CLASS(CItemCmdDoc),
                                                     RUNTIME_CLASS(CItemCmdFrame),
                                                     RUNTIME_CLASS(CVylcardView)));
        m_app->OnFileNew();
        m_frame = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        m_view = dynamic_cast<CVylcardView*>(m_frame->GetActiveView());
        ASSERT_NE(m_view, nullptr);
        CVylcardView::SetItemDlgMaker(&CItemDlg::OpenFor);
    }
    void TearDown() override {
        for (QWidget* w : ItemDialogs())
            WndOf(w)->DestroyWindow();
        // Not as the main window: closing that ends the program's loops, and the later
        // tests' modal dialogs would return at once.
        m_app->m_pMainWnd = nullptr;
        if (m_frame)
            m_frame->DestroyWindow();
        QApplication::processEvents();
        CVylcardView::SetItemDlgMaker(nullptr);
        DialogFixture::TearDown();
    }

    bool Enabled(UINT id) { return AfxIsCommandEnabled(m_frame, id) != FALSE; }
    // The menu items' states as the menu shows them when it opens.
    std::vector<bool> MenuStates() {
        auto* window = qobject_cast<QMainWindow*>(WidgetOf(m_frame));
        QMenu* menu = window->menuBar()->actions().front()->menu();
        emit menu->aboutToShow();
        std::vector<bool> states;
        for (QAction* a : menu->actions())
            states.push_back(a->isEnabled());
        return states;
    }
    // How many labels show the item's text when the view draws now.
    int LabelsDrawn() {
        CRecordingDC dc;
        m_view->OnDraw(&dc);
        int labels = 0;
        for (const RecordedOp& op : dc.Texts())
            labels += op.text == CString("ABC");
        return labels;
    }
    // The guide grid's lines: the only lines not drawn with a solid pen.
    int GuideLinesDrawn() {
        CRecordingDC dc;
        m_view->OnDraw(&dc);
        int lines = 0;
        for (const RecordedOp& op : dc.Lines())
            lines += op.penStyle != PS_SOLID;
        return lines;
    }

    CFrameWnd* m_frame = nullptr;
    CVylcardView* m_view = nullptr;
};

TEST_F(ItemInputCommand, OpensOneDialogAndGraysItselfAndPrintingUntilOk) {
    EXPECT_EQ(LabelsDrawn(), 6); // 2 x 3
    EXPECT_EQ(GuideLinesDrawn(), 0);
    EXPECT_EQ(MenuStates(), (std::vector<bool>{true, true, true}));

    m_frame->OnCommand(ID_ITEM_INPUT, CN_COMMAND);
    EXPECT_TRUE(m_view->m_bItemDlgOpen);
    ASSERT_EQ(ItemDialogs().size(), 1u);
    EXPECT_EQ(ItemDialogs().front()->parentWidget(), WidgetOf(m_view)) << "the view is its parent";
    EXPECT_EQ(LabelsDrawn(), 1) << "the single label with its guide grid";
    EXPECT_GT(GuideLinesDrawn(), 0);
    for (UINT id : {ID_ITEM_INPUT, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(MenuStates(), (std::vector<bool>{false, false, false}));

    // A second command (as from a key) does nothing.
    m_view->OnItemInput();
    EXPECT_EQ(ItemDialogs().size(), 1u);

    QWidget* dialog = ItemDialogs().front();
    QTest::mouseClick(WidgetOf(WndOf(dialog)->GetDlgItem(IDOK)), Qt::LeftButton);
    EXPECT_FALSE(m_view->m_bItemDlgOpen);
    EXPECT_TRUE(ItemDialogs().empty());
    EXPECT_EQ(LabelsDrawn(), 6);
    EXPECT_EQ(GuideLinesDrawn(), 0);
    EXPECT_EQ(MenuStates(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(m_app->GetProfileString("Option", "CurTitle", "?"), CString("Default")) << "OK ran";

    // And it opens again.
    m_frame->OnCommand(ID_ITEM_INPUT, CN_COMMAND);
    EXPECT_EQ(ItemDialogs().size(), 1u);
}

TEST_F(ItemInputCommand, CancelAndTheCloseBoxGiveTheFullSheetBack) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        m_frame->OnCommand(ID_ITEM_INPUT, CN_COMMAND);
        ASSERT_EQ(ItemDialogs().size(), 1u);
        QWidget* dialog = ItemDialogs().front();
        if (way == 0)
            QTest::mouseClick(WidgetOf(WndOf(dialog)->GetDlgItem(IDCANCEL)), Qt::LeftButton);
        else
            dialog->close();
        EXPECT_FALSE(m_view->m_bItemDlgOpen);
        EXPECT_TRUE(ItemDialogs().empty());
        EXPECT_EQ(LabelsDrawn(), 6);
        EXPECT_TRUE(Enabled(ID_FILE_PRINT));
    }
}

// Had the flag stayed set, the sheet would be a single label and item input, print and print
// preview grayed for the rest of the run, with no dialog to clear it.
TEST_F(ItemInputCommand, ADialogThatCannotBeMadeLeavesTheSheetAsItWas) {
    for (CVylcardView::ItemDlgMaker maker :
         {CVylcardView::ItemDlgMaker{nullptr},
          CVylcardView::ItemDlgMaker{[](CVylcardView*) { return FALSE; }}}) {
        CVylcardView::SetItemDlgMaker(maker);
        m_frame->OnCommand(ID_ITEM_INPUT, CN_COMMAND);
        EXPECT_FALSE(m_view->m_bItemDlgOpen);
        EXPECT_TRUE(ItemDialogs().empty());
        for (UINT id : {ID_ITEM_INPUT, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
            EXPECT_TRUE(Enabled(id)) << id;
        EXPECT_EQ(LabelsDrawn(), 6);
    }
}

} // namespace
