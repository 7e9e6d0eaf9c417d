#pragma once
// Platform-private: the printer that print runs and print preview use until printer set-up
// chooses another (the system's default printer at first).

class QPrinter;

QPrinter& CurrentPrinter();
// True when the print system knows at least one printer.
bool AnyPrinterAvailable();
