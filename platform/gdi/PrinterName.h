#pragma once
// Printers as the print system names them.

#include <string>

// The name a printer's correction is kept under: the print system's own name, the default
// printer's for "default" or an empty name (empty when there is no default printer).
std::string PrintSystemName(const std::string& printerName);
