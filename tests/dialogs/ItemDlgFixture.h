#pragma once
// The item input dialog opened as the view's command opens it (modeless, on the heap), beside a
// view and its document. The view counts the redraws it is asked for and hands out a recording
// surface for the text measure, on which every byte is half the character height wide
// (7 units for the default font).

#include "dialogs/ItemDlg.h"
#include "dialogs/ItemDlgIds.h"
#include "dialogs/Templates.h"

#include "DialogFixture.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/Document.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"

#include <functional>

inline constexpr int kContent = ItemDlgIds::IDC_CONTENT;
inline constexpr int kFontButton = ItemDlgIds::IDC_FONT;
inline constexpr int kXPos = ItemDlgIds::IDC_XPOS;
inline constexpr int kYPos = ItemDlgIds::IDC_YPOS;
inline constexpr int kItemField = ItemDlgIds::IDC_ITEM;
inline constexpr int kItemList = ItemDlgIds::IDC_ITEM_LIST;
inline constexpr int kTitleField = ItemDlgIds::IDC_TITLE;
inline constexpr int kSelectTitle = ItemDlgIds::IDC_SELECT_TITLE;
inline constexpr int kViewUpdate = ItemDlgIds::IDC_VIEW_UPDATE;
inline constexpr int kInitial = ItemDlgIds::IDC_INITIAL;
inline constexpr int kMax = ItemDlgIds::IDC_MAX;
inline constexpr int kInitialLabel = ItemDlgIds::IDC_INITIAL_LABEL;
inline constexpr int kMaxLabel = ItemDlgIds::IDC_MAX_LABEL;
inline constexpr int kLine1 = ItemDlgIds::IDC_LINE1;
inline constexpr int kLine2 = ItemDlgIds::IDC_LINE2;
inline constexpr int kLine3 = ItemDlgIds::IDC_LINE3;
inline constexpr int kCentering = ItemDlgIds::IDC_CENTERING;
inline constexpr int kRightAlign = ItemDlgIds::IDC_RIGHT_ALIGN;

// A surface that can also stand for a font without glyphs, whose texts measure 0.
class CItemTestDC : public CRecordingDC {
public:
    bool zeroWidth = false;

protected:
    CSize DoMeasure(const CString& text) override {
        return zeroWidth ? CSize(0, 13) : CRecordingDC::DoMeasure(text);
    }
};

class CItemTestView : public CVylcardView {
public:
    void OnUpdate(CView*, long, CObject*) override { ++updates; }
    CDC* GetDC() override {
        ++getCalls;
        if (onGetDC)
            onGetDC();
        return noSurface ? nullptr : &surface;
    }
    int ReleaseDC(CDC*) override { return 1; }

    int updates = 0;
    int getCalls = 0;
    bool noSurface = false;
    std::function<void()> onGetDC;
    CItemTestDC surface;
};

// The dialog, telling the fixture when it has deleted itself.
class CTrackedItemDlg : public CItemDlg {
public:
    CTrackedItemDlg(CVylcardView* view, bool* alive) : CItemDlg(view), m_alive(alive) {
        *m_alive = true;
    }
    ~CTrackedItemDlg() override { *m_alive = false; }

private:
    bool* m_alive;
};

class ItemDlgFixture : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        m_view = std::make_unique<CItemTestView>();
        m_view->OnInitialUpdate();
        m_doc.AddView(m_view.get());
    }
    void TearDown() override {
        if (m_alive)
            m_dlg->DestroyWindow();
        m_doc.RemoveView(m_view.get());
        m_view.reset();
        DialogFixture::TearDown();
    }

    // Opens the dialog as the item input command does; the view draws the single label.
    CItemDlg& Open() {
        m_app->Profile().Revalidate(); // as before every handled command
        m_view->m_bItemDlgOpen = TRUE;
        m_dlg = new CTrackedItemDlg(m_view.get(), &m_alive);
        EXPECT_TRUE(m_dlg->Create(ProgramTemplate(IDD_ITEM_INPUT), m_view.get()));
        m_view->updates = 0;
        return *m_dlg;
    }
    // Lets the view draw once, so that its label width is the current title's.
    void DrawSheet() {
        m_app->Profile().Revalidate(); // as before every paint
        CRecordingDC dc;
        m_view->OnDraw(&dc);
    }

    void DoubleClickItem(const char* utf8Name) {
        QListWidget* list = Control<QListWidget>(*m_dlg, kItemList);
        const QList<QListWidgetItem*> found =
            list->findItems(QString::fromUtf8(utf8Name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << utf8Name;
        list->scrollToItem(found.front());
        const QPoint at = list->visualItemRect(found.front()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    bool Enabled(int id) const { return Control<QWidget>(*m_dlg, id)->isEnabled(); }
    CString Read(const char* section, const char* utf8Key, const char* def = "?") {
        return m_app->GetProfileString(section, Sjis(utf8Key), def);
    }

    CDocument m_doc;
    std::unique_ptr<CItemTestView> m_view;
    CItemDlg* m_dlg = nullptr;
    bool m_alive = false;
};
