#include "platform/ui/View.h"

#include "platform/gdi/PageOutputPrinter.h"
#include "platform/text/CodePage.h"
#include "platform/text/QtText.h"
#include "platform/ui/Document.h"
#include "platform/ui/PrintCorrection.h"
#include "platform/ui/PrintLoop.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/PrintPrinter.h"
#include "platform/ui/PrintProgressDlg.h"
#include "platform/ui/PrintSeamImpl.h"
#include "platform/ui/PrintTexts.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WndImpl.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPageLayout>
#include <QSpinBox>

#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <algorithm>

// The view's side of the framework's print loop. The default overridables do what the old
// framework's did: preparation asks DoPreparePrinting, printing draws the page with OnDraw.

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

CString CView::GetPrintFileName() const {
    const CDocument* doc = GetDocument();
    if (doc && !doc->GetTitle().IsEmpty())
        return doc->GetTitle();
    const CWinApp* app = AfxGetApp();
    return app ? app->m_pszAppName : CString();
}

void CView::OnPrintRunDone(CPrintInfo*) {}

namespace {
// Where a print to file goes unless the user says otherwise: the name the view proposes, with
// ".pdf", in the user's documents folder (or home).
QString ProposedPdfPath(const CString& fileName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString name = ToQString(fileName);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("labels");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

// A desktop without any printer can still print to a PDF file: the print dialog opens with
// that output chosen.
void ChooseFileOutputWhenNoPrinter(QPrinter& printer, const QString& path) {
    if (AnyPrinterAvailable() || PrintsToFile(printer))
        return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

// With a printer chosen, switching to the file output in the print dialog proposes the same
// file, not Qt's "print.pdf" in the working folder. The dialog keeps the name in its file name
// field until the user switches; the printer itself stays on its queue.
void ProposeFileInDialog(QPrintDialog& dialog, const QPrinter& printer, const QString& path) {
    if (PrintsToFile(printer))
        return; // the user's own file of the last print stays
    if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        field->setText(path);
}

// The print dialog's last step: what this run would print wrong, and the choice to print anyway.
bool PreflightAccepted(QWidget* parent, const PrintDialogRequest& request) {
    if (!request.warnings)
        return true;
    const std::vector<CString> warnings =
        request.warnings(request.fromPage, request.toPage, request.firstLabel);
    if (warnings.empty())
        return true;
    CString text = Sjis(kTextPreflightHead);
    for (const CString& w : warnings)
        text += Sjis("・") + w + CString("\n");
    return ShowPrintMessage(parent, text + Sjis(kTextPreflightAsk), true);
}

// The print dialog on the current printer with the job's page range; false on Cancel.
bool RunPrintDialog(QWidget* parent, PrintDialogRequest& request, const CString& fileName) {
    const QString path = ProposedPdfPath(fileName);
    if (const PrintDialogAnswer& answer = PrintDialogHook())
        return answer(request);
    QPrinter& printer = CurrentPrinter();
    ChooseFileOutputWhenNoPrinter(printer, path);
    printer.setFromTo(request.fromPage, request.toPage);
    printer.setDocName(ToQString(fileName));
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(request.minPage, request.maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    ProposeFileInDialog(dialog, printer, path);
    // The labels of a half-used sheet and the numbering, on a tab of their own.
    auto* labels = new QWidget;
    labels->setWindowTitle(ToQString(Sjis(kTextLabelsTab)));
    auto* form = new QFormLayout(labels);
    auto* first = new QSpinBox(labels);
    first->setRange(1, std::max(1, request.labelsPerPage));
    first->setValue(std::clamp(request.firstLabel, 1, std::max(1, request.labelsPerPage)));
    first->setEnabled(request.labelsPerPage > 1);
    form->addRow(ToQString(Sjis(kTextFirstLabel)), first);
    auto* next = new QCheckBox(ToQString(Sjis(kTextContinueNumbering)), labels);
    next->setChecked(request.continueNumbering);
    form->addRow(next);
    dialog.setOptionTabs({labels});
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request.firstLabel = first->value();
    request.continueNumbering = next->isChecked();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        request.fromPage = printer.fromPage();
        request.toPage = printer.toPage();
    }
    printer.setPrintRange(QPrinter::AllPages); // the range belongs to this job, not the printer
    return PreflightAccepted(parent, request);
}
} // namespace

// A job without pages (a maximum page below the minimum, or a negative count read as a huge
// unsigned one) prints nothing and says so instead of running an empty or endless job. A print
// shows the print dialog with the whole range filled in; a preview uses the current printer.
// A direct job shows no dialog and no message.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    if (pInfo == nullptr)
        return FALSE;
    QWidget* parent = WidgetOf(this);
    if (!pInfo->HasPages()) {
        pInfo->m_refusal = CPrintInfo::Refusal::NoPages;
        if (!pInfo->m_bDirect) // a direct job (batch printing) is its caller's to report
            ShowPrintMessage(parent, Sjis(kTextNoPages), false);
        return FALSE;
    }
    if (pInfo->m_bDirect)
        return TRUE;
    // A design made for a paper of its own is previewed and printed on it.
    const bool paperKnown = ApplyJobPaper(*pInfo);
    if (pInfo->m_bPreview)
        return TRUE;
    if (!paperKnown)
        ShowPrintMessage(
            parent,
            FormatString(
                Sjis(kTextPaperMissing),
                Utf8ToCp932(PrinterDisplayName(CurrentPrinter())).value_or(CString()).c_str(),
                Utf8ToCp932(pInfo->m_strPaperName).value_or(CString()).c_str(),
                pInfo->m_nPaperWidth / 100.0, pInfo->m_nPaperHeight / 100.0),
            false);

    PrintDialogRequest request;
    request.minPage = pInfo->GetMinPage();
    request.maxPage = pInfo->GetMaxPage();
    request.fromPage = request.minPage;
    request.toPage = request.maxPage;
    request.firstLabel = pInfo->m_nFirstLabel;
    request.labelsPerPage = pInfo->m_nLabelsPerPage;
    request.continueNumbering = pInfo->m_bContinueNumbering != FALSE;
    request.warnings = [pInfo](int from, int to, int firstLabel) {
        if (!pInfo->m_preflight)
            return std::vector<CString>{};
        CPrintInfo probe = *pInfo;
        probe.SetPageRange(static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to));
        probe.m_nFirstLabel = firstLabel;
        const QSizeF paper = CurrentPrinter().pageLayout().fullRect(QPageLayout::Millimeter).size();
        probe.m_nPrinterPaperWidth = static_cast<int>(paper.width() * 100 + 0.5);
        probe.m_nPrinterPaperHeight = static_cast<int>(paper.height() * 100 + 0.5);
        return pInfo->m_preflight(probe);
    };
    if (!RunPrintDialog(parent, request, GetPrintFileName())) {
        RestorePrinterPaper();
        pInfo->m_refusal = CPrintInfo::Refusal::DialogCancelled;
        return FALSE;
    }
    pInfo->SetPageRange(static_cast<std::uint16_t>(request.fromPage),
                        static_cast<std::uint16_t>(request.toPage));
    if (request.labelsPerPage > 0)
        pInfo->m_nFirstLabel = std::clamp(request.firstLabel, 1, request.labelsPerPage);
    pInfo->m_bContinueNumbering = request.continueNumbering ? TRUE : FALSE;
    if (pInfo->PageCount() > kPagesWithoutAsking &&
        !ShowPrintMessage(parent, FormatString(Sjis(kTextManyPages), pInfo->PageCount()), true)) {
        RestorePrinterPaper();
        pInfo->m_refusal = CPrintInfo::Refusal::TooManyPagesDeclined;
        return FALSE;
    }
    return TRUE;
}

// The print command: the view prepares the job (print dialog), the pages go to the chosen
// printer as one job with the printing dialog between pages, and a printer failure is shown
// naming the printer.
void CView::OnFilePrint() {
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return;
    std::unique_ptr<CPageOutput> output;
    std::string printerName;
    if (const PrintOutputFactory& factory = PrintOutputHook()) {
        output = factory();
        printerName = "(test)";
    } else {
        output = CorrectForPrinter(MakePrinterOutput(&CurrentPrinter()), CurrentPrinter(),
                                   WidgetOf(this));
        printerName = PrinterDisplayName(CurrentPrinter());
    }
    // The job is named after the document, whatever file name the view proposes.
    const CString title = CView::GetPrintFileName();
    CPrintProgressDlg progress(WidgetOf(this), title);
    const PrintResult result = PrintPreparedJob(this, info, *output, Cp932ToUtf8(title), &progress);
    progress.Close();
    RestorePrinterPaper();
    if (result.status == PrintStatus::OutputFailed) {
        const CString name = Utf8ToCp932(printerName).value_or(CString(printerName));
        const std::string why = result.output.Text();
        const CString reason = Utf8ToCp932(why).value_or(CString(why));
        ShowPrintMessage(WidgetOf(this),
                         FormatString(Sjis(kTextPrinterFailed), name.c_str(), reason.c_str()),
                         false);
    }
}

void CView::OnFilePrintPreview() {
    CPrintPreview::Open(this);
}
