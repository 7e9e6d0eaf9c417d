/*
 * Lets the framework create CCountingView objects by their runtime class.
 */
#include "tests/app/AppFixture.h"

IMPLEMENT_DYNCREATE(CCountingView, CVylcardView)
