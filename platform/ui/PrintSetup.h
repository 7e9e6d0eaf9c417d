#pragma once
// Platform-private: printer set-up. It configures the printer that print runs and print
// preview use (CurrentPrinter, PrintPrinter.h): printer, paper and orientation.

#include <QString>

class QWidget;

// The system's default printer, or empty when there is none.
QString AfxDefaultPrinterName();
// Runs the printer set-up dialog starting with `current` (empty: the default printer). On OK
// the chosen printer, paper and orientation are set on CurrentPrinter() and `chosen` names the
// printer. FALSE on cancel, and when the system has no printer (after saying so).
bool AfxRunPrintSetupDialog(QWidget* parent, const QString& current, QString& chosen);
