#pragma once
// Platform-private: the font caches hold Qt font objects, which must not outlive the font
// database of the application object they came from. Each cache is emptied when that object
// goes; a later application object (the tests make several) registers it again.

#include <QCoreApplication>

// Call before each use of the cache that `clear` empties; registers it once per application.
template <void (*clear)()> void ClearWithApplication() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qAddPostRoutine([] {
        clear();
        registered = false;
    });
}
