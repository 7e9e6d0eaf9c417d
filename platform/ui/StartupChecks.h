#pragma once
// What the program needs before its window can be any use: a graphical display, and a font
// that draws Japanese. Without a display the toolkit would abort with its own advice to
// reinstall; without the fonts every label would be empty boxes.

#include "platform/gdi/FontCheck.h"

#include <string>

// Starts the toolkit's application object for a program with windows. Without a display it
// says so in one line on standard error and ends the process with exit status 1.
void AfxStartToolkit(int& argc, char** argv);
// Ends the application object that AfxStartToolkit started.
void AfxStopToolkit();

// The one line for standard error when the toolkit cannot open a display.
std::string AfxNoDisplayMessage(const std::string& program);

// Tells the user which fonts are missing and how to install them (one line on standard error
// and a message box), when the check finds no font with Japanese glyphs. Returns fonts.Usable().
bool AfxReportMissingFonts(const FontCheck& fonts);
