// Where a printer's correction applies and where it does not: the print command's print to a
// file chosen in the print dialog is drawn as it is, and a printer's printable area is taken
// into account by the calibration page, so its crosshairs stand where the readings expect them
// on the paper, whatever the margins.
#include "platform/gdi/PageOutputPrinter.h"
#include "platform/gdi/QtDC.h"
#include "platform/ui/PrintPrinter.h"
#include "platform/ui/PrintSeam.h"
#include "render/CalibrationPageView.h"
#include "render/VylcardView.h"
#include "tests/print/PageRaster.h"
#include "tests/print/PrintFixture.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

using namespace printtest;

namespace {

// An application whose every printer has a large correction (or none).
class CEveryPrinterCorrected : public CWinApp {
public:
    explicit CEveryPrinterCorrected(bool corrected) : CWinApp("test"), m_corrected(corrected) {}
    std::optional<CPageCorrection> GetPrinterCorrection(const CString&) override {
        if (!m_corrected)
            return std::nullopt;
        return CPageCorrection{5.0, 5.0, 0.95, 1.04};
    }

private:
    bool m_corrected;
};

class CalibrationRoute : public ProfileFixture {
protected:
    void TearDown() override {
        ResetPrintSeams();
        ProfileFixture::TearDown();
    }
    // The print command with "print to file" chosen in the dialog.
    PageLines PrintToFile(bool corrected, const std::string& pdf) {
        WriteProfile(m_profile, SerialSheet());
        CEveryPrinterCorrected app(corrected);
        app.SetProfilePath(m_profile);
        QPrinter& printer = CurrentPrinter();
        const QString name = printer.printerName();
        SetPrintDialogAnswer([&](PrintDialogRequest& request) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            request.toPage = 1;
            return true;
        });
        CVylcardView view;
        view.OnInitialUpdate();
        view.OnFilePrint();
        ResetPrintSeams();
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(name);
        return LinesOfFirstPage(pdf, 150, m_dir);
    }
};

TEST_F(CalibrationRoute, APrintToFileFromTheProgramIsNeverCorrected) {
    const PageLines plain = PrintToFile(false, m_dir + "/plain.pdf");
    ASSERT_EQ(plain.x.size(), 4u);
    ASSERT_EQ(plain.y.size(), 6u);
    const PageLines withCorrection = PrintToFile(true, m_dir + "/with-correction.pdf");
    EXPECT_EQ(withCorrection.x, plain.x);
    EXPECT_EQ(withCorrection.y, plain.y);
}

// A printer object writing PDF with margins of its own, drawn on as a printer's page is (origin
// at the printable area's corner: the page output would take a PDF file as a file and use the
// whole paper), stands in for a printer with a printable area: 12 mm on the left, 7 mm at the
// top.
TEST_F(CalibrationRoute, TheCalibrationPageAllowsForThePrintersMargins) {
    const std::string pdf = m_dir + "/page.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(12, 7, 12, 7), QPageLayout::Millimeter);
    printer.setFullPage(false);
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    CQtDC printerDC(&painter, printer.resolution(), printer.resolution(), true);
    CDC* dc = &printerDC;
    const int dpi = dc->GetDeviceCaps(LOGPIXELSX);
    // Qt keeps margins in whole points: within 0.2 mm of what was asked.
    EXPECT_NEAR(dc->GetDeviceCaps(PHYSICALOFFSETX), 12.0 / 25.4 * dpi, 0.2 / 25.4 * dpi);
    EXPECT_NEAR(dc->GetDeviceCaps(PHYSICALOFFSETY), 7.0 / 25.4 * dpi, 0.2 / 25.4 * dpi);
    CCalibrationPageView page;
    page.OnPrepareDC(dc, nullptr);
    page.OnDraw(dc);
    ASSERT_TRUE(painter.end());

    // At 254 dpi a millimetre is ten pixels: crosshair A's arms cross at (200, 200) on paper.
    const PageRaster raster = RasterOfFirstPage(pdf, 254, m_dir);
    ASSERT_GT(raster.width, 1800);
    for (const auto& [cx, cy] : std::vector<std::pair<int, int>>{{200, 200}, {1700, 2200}}) {
        int across = 0, down = 0;
        for (int d = -35; d <= 35; ++d) {
            across += raster.Dark(cx + d, cy) || raster.Dark(cx + d, cy - 1) ||
                      raster.Dark(cx + d, cy + 1);
            down += raster.Dark(cx, cy + d) || raster.Dark(cx - 1, cy + d) ||
                    raster.Dark(cx + 1, cy + d);
        }
        EXPECT_EQ(across, 71) << cx << "," << cy;
        EXPECT_EQ(down, 71) << cx << "," << cy;
    }
}

} // namespace
