// Printer set-up from the File menu: the chosen printer is the one later print runs use. With
// no printer on the system the user is told so. Runs against the test queue when the test
// script started one (ZADAVIVI_TEST_QUEUE), else against whatever the system has.

#include "tests/app/AppFixture.h"

#include <QComboBox>
#include <QDialog>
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
