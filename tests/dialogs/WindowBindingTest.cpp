// A modeless window that is destroyed keeps its widgets until the event loop deletes them; in
// that time nothing may lead from a widget back to the (possibly deleted) window object.
#include "DialogFixture.h"

#include "dialogs/Templates.h"
#include "dialogs/TitleDlg.h"
#include "dialogs/TitleDlgIds.h"

#include <QPointer>

using WindowBinding = DialogFixture;

TEST_F(WindowBinding, DestroyedWindowNoLongerLeadsToItsObject) {
    CTitleDlg dlg(nullptr);
    ASSERT_TRUE(dlg.Create(IDD_TITLE_LIST, nullptr));
    QPointer<QWidget> window = WidgetOf(&dlg);
    QPointer<QWidget> edit = WidgetOf(dlg.GetDlgItem(TitleDlgIds::IDC_TITLE));
    ASSERT_TRUE(window && edit);
    ASSERT_EQ(WndOf(window), &dlg);

    dlg.DestroyWindow();
    ASSERT_TRUE(window) << "the widget lives on until the event loop deletes it";
    EXPECT_EQ(WndOf(window), nullptr);
    EXPECT_EQ(WndOf(edit), nullptr);
    EXPECT_FALSE(dlg.IsWindow());
}
