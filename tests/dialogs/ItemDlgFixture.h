#pragma once
// The item input dialog opened as the view's command opens it (modeless, on the heap), beside a
// view and its document. The view counts the redraws it is asked for and hands out a recording
// surface for the text measure, on which every byte is half the character height wide
// (7 units for the default font).

#include "dialogs/ItemDlg.h"
#include "dialogs/Templates.h"

#include "DialogFixture.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/Document.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"

#include <functional>

inline constexpr int kContent = 104, kFontButton = 105, kXPos = 110, kYPos = 111, kItemField = 113,
                     kItemList = 114, kTitleField = 115, kSelectTitle = 116, kViewUpdate = 121,
                     kInitial = 139, kMax = 140, kInitialLabel = 141, kMaxLabel = 142, kLine1 = 143,
                     kLine2 = 145, kLine3 = 157, kCentering = 163, kRightAlign = 164;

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
