#pragma once
// The three standard descriptors of the batch printer. A descriptor the caller closed
// ("-o - >&-") would be taken by the next file the run opens, so that the PDF for standard
// output, or a message, would land in a scratch or output file; each closed one is taken by
// /dev/null instead, and the run is told which were closed.

#include "platform/Status.h"

struct StandardStreams {
    bool inputClosed = false;
    bool outputClosed = false;
};

// Fills the closed ones of descriptors 0, 1 and 2 with /dev/null.
StandardStreams GuardStandardStreams();

// Ends what was written to standard output (--help, --version): fails (in the system's words,
// with the errno) when it did not all arrive, as on a full disk or a closed descriptor.
Status FlushStandardOutput();
