#include "app/AboutBox.h"

// The about box needs the dialog framework's templates; until they are here the command shows
// nothing.
void RunAboutBox() {}
