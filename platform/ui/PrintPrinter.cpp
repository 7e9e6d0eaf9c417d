#include "platform/ui/PrintPrinter.h"

#include "platform/gdi/PageOutputPrinter.h"
#include "platform/text/QtText.h"
#include "platform/ui/PrintSetup.h"
#include "platform/ui/WinApp.h"

#include <QPageLayout>
#include <QPointF>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/ui/PrintInfo.h"

#include <cmath>
#include <optional>

// The application's printer: the one printer set-up chose, else the system's default. A print
// to file chosen in the print dialog stays as it is until the next dialog.
QPrinter& CurrentPrinter() {
    QPrinter& printer = AfxAppPrinter();
    const CWinApp* app = AfxGetApp();
    const QString name = app ? ToQString(app->GetPrinterName()) : AfxDefaultPrinterName();
    if (printer.outputFormat() == QPrinter::NativeFormat && !name.isEmpty() &&
        printer.printerName() != name) {
        printer.setPrinterName(name);
        // A queue without a PPD would print grey (see MakePrinterOutput); the print dialog
        // may still switch to grey at the user's word.
        printer.setColorMode(QPrinter::Color);
    }
    printer.setFullPage(false);
    return printer;
}

bool AnyPrinterAvailable() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QPointF DrawingOriginInches(const QPrinter& printer) {
    if (PrintsToFile(printer))
        return {0, 0};
    const QRectF paint = printer.pageLayout().paintRectPoints();
    return {paint.left() / 72.0, paint.top() / 72.0};
}

namespace {
// The printer's page set-up before a job put its own paper in.
std::optional<QPageLayout> g_ownLayout;

bool SameSize(const QSizeF& a, const QSizeF& b) {
    constexpr double kMm = 1.0;
    auto near = [](double x, double y) { return std::fabs(x - y) <= kMm; };
    return (near(a.width(), b.width()) && near(a.height(), b.height())) ||
           (near(a.width(), b.height()) && near(a.height(), b.width()));
}
} // namespace

bool ApplyJobPaper(const CPrintInfo& info) {
    if (info.m_nPaperWidth <= 0 || info.m_nPaperHeight <= 0)
        return true;
    QPrinter& printer = CurrentPrinter();
    if (!g_ownLayout)
        g_ownLayout = printer.pageLayout();
    const QSizeF wanted(info.m_nPaperWidth / 100.0, info.m_nPaperHeight / 100.0);
    const QPageSize size(wanted, QPageSize::Millimeter, QString::fromStdString(info.m_strPaperName),
                         QPageSize::FuzzyMatch);
    printer.setPageSize(size);
    printer.setPageOrientation(QPageLayout::Portrait);
    if (PrintsToFile(printer))
        return true;
    const QList<QPageSize> papers = QPrinterInfo(printer).supportedPageSizes();
    if (papers.isEmpty())
        return true;
    for (const QPageSize& p : papers)
        if (SameSize(p.size(QPageSize::Millimeter), wanted))
            return true;
    return false;
}

void RestorePrinterPaper() {
    if (!g_ownLayout)
        return;
    CurrentPrinter().setPageLayout(*g_ownLayout);
    g_ownLayout.reset();
}
