#pragma once
// Platform-private: printer set-up. The printer that print runs use lives here, configured by
// the set-up dialog (printer, paper, orientation) and by the application's printer name.

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// The application's printer; created on first use for the system's default printer.
QPrinter& AfxAppPrinter();
// The system's default printer, or empty when there is none.
QString AfxDefaultPrinterName();
// Runs the printer set-up dialog starting with `current` (empty: the default printer). On OK
// the chosen printer, paper and orientation are set on AfxAppPrinter() and `chosen` names the
// printer. FALSE on cancel, and when the system has no printer (after saying so).
// With `calibrate` set, a button "位置補正..." calls it with the dialog and the printer chosen.
using PrintSetupCalibration = std::function<void(QWidget* dialog, const QString& printer)>;
bool AfxRunPrintSetupDialog(QWidget* parent, const QString& current, QString& chosen,
                            const PrintSetupCalibration& calibrate = {});
