#include "app/VylcardApp.h"

// The one application object; the framework runs it.
CVylcardApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
