#pragma once
// Platform-private: the help page in a window of the program's own, for a desktop where no
// browser opens it (none installed, or none set as the handler of HTML files).

#include <string>

// True when the desktop names a program for HTML pages ($BROWSER, or the handler xdg-mime knows).
// Opening a page through the desktop returns before that program starts, so a missing browser
// would otherwise go unnoticed.
bool AfxDesktopHasBrowser();
// Shows the page (one window, raised again on the next call); false when the file cannot be read.
bool AfxShowHelpWindow(const std::string& path, const std::string& utf8Title);
