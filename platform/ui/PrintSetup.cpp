/*
 * Holds the application's one QPrinter and runs the dialog that chooses its name, paper size and
 * orientation. The dialog starts from the printer's present layout and refills the paper list when
 * another printer is picked. The printer object and the caller's chosen name are written only
 * after OK, so Cancel leaves both as they were.
 */
#include "platform/ui/PrintSetup.h"

#include "platform/text/CodePage.h"
#include "platform/ui/WinApp.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Selects the wanted size if the printer lists it, else the printer's default size, else the first
// entry.
void FillPaperSizes(QComboBox* paper, const QString& printerName, const QPageSize& wanted) {
    paper->clear();
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    QList<QPageSize> sizes = info.supportedPageSizes();
    // A printer that reports no sizes still gets three to choose from, so the list is not empty.
    if (sizes.isEmpty())
        sizes = {QPageSize(QPageSize::A4), QPageSize(QPageSize::B5), QPageSize(QPageSize::Letter)};
    int select = -1;
    for (const QPageSize& size : sizes) {
        // The whole QPageSize goes into the item's data; the dialog reads it back from there after
        // OK, not from the shown name.
        paper->addItem(size.name(), QVariant::fromValue(size));
        if (size.isEquivalentTo(wanted))
            select = paper->count() - 1;
    }
    if (select < 0) {
        const QPageSize def = info.defaultPageSize();
        for (int i = 0; i < paper->count(); ++i)
            if (paper->itemData(i).value<QPageSize>().isEquivalentTo(def))
                select = i;
    }
    paper->setCurrentIndex(select < 0 ? 0 : select);
}
} // namespace

// Created at the first call, since a QPrinter needs the application object to exist, and then
// kept, so that settings made by one caller are seen by the next.
QPrinter& AfxAppPrinter() {
    static std::unique_ptr<QPrinter> printer;
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setColorMode(QPrinter::Color); // as CurrentPrinter sets it for a new queue
    }
    return *printer;
}

QString AfxDefaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

bool AfxRunPrintSetupDialog(QWidget* parent, const QString& current, QString& chosen,
                            const PrintSetupCalibration& calibrate) {
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        AfxMessageBox(
            Sjis("プリンタがインストールされていません。プリンタを追加してから設定してください。"));
        return false;
    }
    QPrinter& printer = AfxAppPrinter();
    QDialog dialog(parent);
    dialog.setWindowTitle(U("プリンタの設定"));
    auto* layout = new QVBoxLayout(&dialog);

    auto* printerBox = new QGroupBox(U("プリンタ"), &dialog);
    auto* printerLayout = new QFormLayout(printerBox);
    auto* printerCombo = new QComboBox(printerBox);
    printerCombo->setObjectName(QStringLiteral("printer"));
    const QString def = AfxDefaultPrinterName();
    // The default printer's shown text gets a suffix, so the plain name is kept as item data.
    // Look-ups and the result use the data.
    for (const QString& name : printers)
        printerCombo->addItem(name == def ? name + U("（通常使うプリンタ）") : name, name);
    const QString start = current.isEmpty() ? def : current;
    // findData gives -1 when the wanted printer is no longer installed; the first printer is then
    // selected.
    printerCombo->setCurrentIndex(std::max(0, printerCombo->findData(start)));
    printerLayout->addRow(U("名前:"), printerCombo);
    if (calibrate) {
        auto* calibration = new QPushButton(U("位置補正..."), printerBox);
        calibration->setObjectName(QStringLiteral("calibration"));
        // Otherwise Enter could press this button instead of OK while it has the focus.
        calibration->setAutoDefault(false);
        // Passes the printer selected at the moment of the click, which need not be the one in
        // use. Capturing locals by reference works because exec returns before they go out of
        // scope.
        QObject::connect(calibration, &QPushButton::clicked, &dialog,
                         [&] { calibrate(&dialog, printerCombo->currentData().toString()); });
        printerLayout->addRow(QString(), calibration);
    }
    layout->addWidget(printerBox);

    auto* paperBox = new QGroupBox(U("用紙"), &dialog);
    auto* paperLayout = new QFormLayout(paperBox);
    auto* paperCombo = new QComboBox(paperBox);
    paperCombo->setObjectName(QStringLiteral("paper"));
    paperLayout->addRow(U("サイズ:"), paperCombo);
    // The two radio buttons exclude each other because they share paperBox as parent; no button
    // group is needed.
    auto* portrait = new QRadioButton(U("縦"), paperBox);
    auto* landscape = new QRadioButton(U("横"), paperBox);
    auto* orientationRow = new QHBoxLayout;
    orientationRow->addWidget(portrait);
    orientationRow->addWidget(landscape);
    paperLayout->addRow(U("印刷の向き:"), orientationRow);
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? landscape : portrait)
        ->setChecked(true);
    layout->addWidget(paperBox);

    // The wanted size comes from the application's printer, not from the list, so changing the
    // printer drops a paper picked in the dialog but not yet accepted.
    const auto fillPapers = [&] {
        FillPaperSizes(paperCombo, printerCombo->currentData().toString(),
                       printer.pageLayout().pageSize());
    };
    // The connection below reports later changes only, so the first filling is done by hand.
    fillPapers();
    QObject::connect(printerCombo, &QComboBox::currentIndexChanged, &dialog, fillPapers);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(U("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(U("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    chosen = printerCombo->currentData().toString();
    // The name is set before size and orientation, so that these are applied to the chosen
    // printer.
    printer.setPrinterName(chosen);
    if (paperCombo->currentIndex() >= 0)
        printer.setPageSize(paperCombo->currentData().value<QPageSize>());
    printer.setPageOrientation(landscape->isChecked() ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
    return true;
}
