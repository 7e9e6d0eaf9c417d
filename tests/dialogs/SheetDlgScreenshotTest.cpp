// The sheet dialog's picture for the user guide (docs/images/dialog-sheet.png), taken by
// scripts/screenshot-dialogs.sh under Xvfb with the installed label templates. Skipped unless
// ZADAVIVI_SCREENSHOT_DIR is set.
#include "dialogs/SheetDlg.h"
#include "dialogs/SheetDlgIds.h"

#include "DialogFixture.h"

#include <QImage>
#include <QListWidget>
#include <cstdlib>

namespace {
// Opens the sheet dialog through the fixture, filters and clicks one sheet inside the modal
// handler, then grabs the window into a PNG and checks that the details begin with the paper's
// name.
class SheetDialogScreenshot : public DialogFixture {};

TEST_F(SheetDialogScreenshot, SheetDialog) {
    const char* dir = std::getenv("ZADAVIVI_SCREENSHOT_DIR");
    // A variable that is set but empty skips the test too, since the path is built from it.
    if (!dir || !*dir)
        GTEST_SKIP() << "ZADAVIVI_SCREENSHOT_DIR is not set";
    if (CSheetDlg::Catalogue().PackageMissing())
        GTEST_SKIP() << "the label templates are not installed";
    CSheetDlg dlg;
    m_ui->OnModal([&](CDialog& d) {
        Retype(d, SheetDlgIds::IDC_SEARCH, "avery disk");
        QListWidget* list = Control<QListWidget>(d, SheetDlgIds::IDC_SHEETS);
        // The space after 5196 keeps longer part numbers such as 51960 from matching.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(QStringLiteral("Avery 5196 ")))
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(i)).center());
        QWidget* window = WidgetOf(&d);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(200);
        const QImage image = window->grab().toImage();
        const std::string path = std::string(dir) + "/dialog-sheet.png";
        ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG")) << path;
        ASSERT_NE(d.GetDlgItem(SheetDlgIds::IDC_DETAILS), nullptr);
        // rfind from position 0 can match only at the start, so 0 means the text begins with US
        // Letter and any other text gives npos.
        EXPECT_EQ(Cp932ToUtf8(d.GetDlgItem(SheetDlgIds::IDC_DETAILS)->GetWindowText())
                      .rfind("US Letter", 0),
                  0u);
    });
    dlg.DoModal();
}
} // namespace
