// Pictures of the dialogs for docs/images, taken by scripts/screenshot-dialogs.sh under Xvfb
// (ZADAVIVI_SCREENSHOT_DIR names the directory). Without it the test is skipped.
#include "dialogs/CalibrationDlg.h"
#include "dialogs/CalibrationDlgIds.h"
#include "dialogs/LineDlg.h"
#include "dialogs/Templates.h"
#include "dialogs/TitleDlg.h"
#include "dialogs/TitleDlgIds.h"

#include "DialogFixture.h"
#include "platform/ui/Document.h"
#include "render/VylcardView.h"

#include <QImage>
#include <QPixmap>
#include <cstdlib>

namespace {
// Each test writes its settings first, then opens one dialog and has Grab save it as a PNG from
// inside the modal run.
class DialogScreenshot : public DialogFixture {
protected:
    void SetUp() override {
        const char* dir = std::getenv("ZADAVIVI_SCREENSHOT_DIR");
        // An empty value counts as unset. The skip returns from here, so neither the base SetUp
        // nor the test body runs.
        if (!dir || !*dir)
            GTEST_SKIP() << "ZADAVIVI_SCREENSHOT_DIR is not set";
        m_outDir = dir;
        DialogFixture::SetUp();
    }

    // Grabs the dialog's client area once it is shown and painted; checks the picture.
    void Grab(CDialog& d, const std::string& name) {
        QWidget* window = WidgetOf(&d);
        // A failed ASSERT leaves only Grab; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Events keep running during this wait, so paints still pending after the exposure can
        // finish.
        QTest::qWait(200);
        const QImage image = window->grab().toImage();
        const std::string path = m_outDir + "/" + name;
        // Saving creates no directory, so m_outDir must already exist.
        ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG")) << path;
        // The window size is in logical units and the image in device pixels: at a ratio of 2, a
        // 300 x 200 window must give 600 x 400.
        EXPECT_EQ(image.size(), window->size() * window->devicePixelRatio());
        // Samples the dialog's grey background just inside the bottom right corner, at (298, 198)
        // in a 300 x 200 image.
        EXPECT_EQ(QColor(image.pixel(image.width() - 2, image.height() - 2)),
                  QColor(192, 192, 192));
    }

    std::string m_outDir;
};

TEST_F(DialogScreenshot, TitleList) {
    WriteFile("[CurSetting]\r\nTitles=FD用|MO専用|社内配布|Backup 2026|\r\n");
    CTitleDlg dlg;
    // Set before DoModal, which does not return until the dialog has closed.
    m_ui->OnModal([&](CDialog& d) {
        Retype(d, TitleDlgIds::IDC_TITLE, "FD用");
        Grab(d, "dialog-title-list.png");
    });
    dlg.DoModal();
}

TEST_F(DialogScreenshot, DecorationLine) {
    WriteFile(
        "[Default]\r\nLine1sx=10\r\nLine1sy=40\r\nLine1ex=265\r\nLine1ey=40\r\nLine1Width=2\r\n");
    CDocument doc;
    CVylcardView view;
    doc.AddView(&view);
    CLineDlg dlg(&view);
    // Selects the line whose Line1 keys were written above: level at y 40, from x 10 to 265.
    dlg.m_nLine = 1;
    m_ui->OnModal([&](CDialog& d) { Grab(d, "dialog-line.png"); });
    dlg.DoModal();
    // The view is a local and is destroyed before the document, so it is detached first.
    doc.RemoveView(&view);
}

TEST_F(DialogScreenshot, Calibration) {
    WriteFile("[PrinterCalibration]\r\nOffice_Laser=-1.00 0.50 100.00 99.50\r\n");
    CCalibrationDlg dlg;
    // Same name as the key in the file above.
    dlg.m_strPrinter = "Office_Laser";
    m_ui->OnModal([&](CDialog& d) {
        const std::pair<int, const char*> readings[] = {{CalibrationDlgIds::IDC_LEFT_A, "20.6"},
                                                        {CalibrationDlgIds::IDC_TOP_A, "22.2"},
                                                        {CalibrationDlgIds::IDC_LEFT_B, "167.6"},
                                                        {CalibrationDlgIds::IDC_TOP_B, "224.2"},
                                                        {CalibrationDlgIds::IDC_DISTANCE, "249.8"}};
        // The readings go in through the controls, so the picture shows a filled-in dialog.
        for (const auto& [id, text] : readings)
            Retype(d, id, QString::fromUtf8(text));
        Grab(d, "dialog-calibration.png");
    });
    dlg.DoModal();
}

// The other templates as bare dialogs, to check their layout by eye.
TEST_F(DialogScreenshot, Templates) {
    for (UINT id : {IDD_ABOUTBOX, IDD_ITEM_INPUT, IDD_OPTIONS}) {
        CDialog dlg(ProgramTemplate(id));
        // The handler is set anew for each dialog, and the id in the file name keeps the pictures
        // apart.
        m_ui->OnModal(
            [&](CDialog& d) { Grab(d, "dialog-template-" + std::to_string(id) + ".png"); });
        dlg.DoModal();
    }
}
} // namespace
