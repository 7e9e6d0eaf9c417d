// Printer set-up from the File menu: the chosen printer is the one later print runs use. With
// no printer on the system the user is told so. Runs against the test queue when the test
// script started one (ZADAVIVI_TEST_QUEUE), else against whatever the system has.

#include "dialogs/CalibrationDlgIds.h"
#include "platform/ui/Dialog.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DialogInput.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {
using AppPrintSetupTest = AppFixture;

// Runs fn on the first modal window that opens (polling from the toolkit's loop) while the
// returned watch lives.
std::unique_ptr<QTimer> OnModalWindow(std::function<void(QDialog*)> fn) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, fn] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            t->stop();
            fn(dialog);
        }
    });
    timer->start();
    return timer;
}
} // namespace

TEST_F(AppPrintSetupTest, ChosenPrinterIsKeptForPrintRunsAndNoPrinterIsTold) {
    const char* queue = std::getenv("ZADAVIVI_TEST_QUEUE");
    QString wanted;
    bool seen = false;
    const auto watch = OnModalWindow([&](QDialog* dialog) {
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("プリンタの設定"));
        auto* combo = dialog->findChild<QComboBox*>("printer");
        ASSERT_NE(combo, nullptr);
        ASSERT_GT(combo->count(), 0);
        const int index = queue ? combo->findData(QString::fromUtf8(queue)) : combo->count() - 1;
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        wanted = combo->currentData().toString();
        for (auto* radio : dialog->findChildren<QRadioButton*>())
            if (radio->text() == QString::fromUtf8("横"))
                radio->setChecked(true);
        dialog->accept();
    });
    frame->OnCommand(ID_FILE_PRINT_SETUP, CN_COMMAND);
    if (!seen) {
        // No printer on this system: the user is told, and no dialog waits.
        ASSERT_FALSE(queue) << "the test queue should have been listed";
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        EXPECT_NE(Cp932ToUtf8(ui.MessageTexts()[0]).find("プリンタがインストールされていません"),
                  std::string::npos);
        return;
    }
    EXPECT_EQ(app.GetPrinterName(), Utf8ToCp932(wanted.toStdString()).value_or(CString()));

    // Cancel keeps the choice.
    const auto cancelWatch = OnModalWindow([](QDialog* dialog) {
        auto* combo = dialog->findChild<QComboBox*>("printer");
        combo->setCurrentIndex(0);
        dialog->reject();
    });
    frame->OnCommand(ID_FILE_PRINT_SETUP, CN_COMMAND);
    EXPECT_EQ(app.GetPrinterName(), Utf8ToCp932(wanted.toStdString()).value_or(CString()));
}

// The set-up dialog's 位置補正... button opens the calibration dialog for the printer chosen
// there, over the set-up dialog; what OK stores is that printer's correction, which the print
// command then asks for.
TEST_F(AppPrintSetupTest, CalibrationButtonStoresTheChosenPrintersCorrection) {
    const char* queue = std::getenv("ZADAVIVI_TEST_QUEUE");
    if (!queue)
        GTEST_SKIP() << "needs the test print queue (scripts/cups-test-queue.sh)";
    bool calibrated = false;
    ui.OnModal([&](CDialog& d) {
        calibrated = true;
        EXPECT_EQ(d.GetWindowText(), Sjis("位置補正"));
        QWidget* widget = WidgetOf(&d);
        EXPECT_EQ(widget->parentWidget()->windowTitle(), QString::fromUtf8("プリンタの設定"));
        auto* printer =
            qobject_cast<QLabel*>(WidgetOf(d.GetDlgItem(CalibrationDlgIds::IDC_PRINTER)));
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(printer->text(), QString::fromUtf8(queue));
        const std::pair<int, const char*> readings[] = {{CalibrationDlgIds::IDC_LEFT_A, "21.5"},
                                                        {CalibrationDlgIds::IDC_TOP_A, "20.8"},
                                                        {CalibrationDlgIds::IDC_LEFT_B, "171.5"},
                                                        {CalibrationDlgIds::IDC_TOP_B, "224.8"},
                                                        {CalibrationDlgIds::IDC_DISTANCE, "253.2"}};
        for (const auto& [id, text] : readings)
            Retype(d, id, QString::fromUtf8(text));
        Click(d, IDOK);
    });
    const auto watch = OnModalWindow([&](QDialog* dialog) {
        auto* combo = dialog->findChild<QComboBox*>("printer");
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(combo->findData(QString::fromUtf8(queue)));
        auto* button = dialog->findChild<QPushButton*>("calibration");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8("位置補正..."));
        button->click();  // runs the calibration dialog to its end
        dialog->reject(); // the set-up itself is cancelled: the correction is stored all the same
    });
    frame->OnCommand(ID_FILE_PRINT_SETUP, CN_COMMAND);
    EXPECT_TRUE(calibrated);
    EXPECT_NE(ReadBytes(profilePath)
                  .find("[|PrinterCalibration]\r\n" + std::string(queue) +
                        "=-1.50 -0.39 100.00 98.04\r\n"),
              std::string::npos)
        << ReadBytes(profilePath);
    const auto correction = app.GetPrinterCorrection(queue);
    ASSERT_TRUE(correction);
    EXPECT_DOUBLE_EQ(correction->offsetX, -1.5);
    EXPECT_DOUBLE_EQ(correction->scaleX, 1.0);
    EXPECT_DOUBLE_EQ(correction->scaleY, 0.9804) << "the feed's own scale";
    EXPECT_FALSE(app.GetPrinterCorrection("another-printer"));
}
