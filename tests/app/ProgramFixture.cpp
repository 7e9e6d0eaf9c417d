/*
 * Gives CCountingView the runtime class from which Start's document template creates it.
 */
#include "tests/app/ProgramFixture.h"

IMPLEMENT_DYNCREATE(CCountingView, CVylcardView)
