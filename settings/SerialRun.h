#pragma once
// The serial numbers of a run: the serial item's first "%i" becomes the counter, which runs from
// "Initial" while it is not above "Max", one number a label; the labels past the range show no
// number. A "Max" of 32767 never ends the run: the 16-bit counter wraps to -32768, below it again.

#include "platform/text/Int16.h"
#include "platform/text/String.h"

#include <algorithm>
#include <cstdint>
#include <limits>

inline constexpr const char* kSerialPlaceholder = "%i";

// How many labels carry a number when the numbers go from start to last: none when last is below
// start; kUnendingRun when last is 32767.
inline constexpr std::int64_t kUnendingRun = std::numeric_limits<std::int64_t>::max() / 2;
constexpr std::int64_t NumberedLabels(std::int16_t start, std::int16_t last) {
    if (start > last)
        return 0;
    if (last == std::numeric_limits<std::int16_t>::max())
        return kUnendingRun;
    return static_cast<std::int64_t>(last) - start + 1;
}

// The serial counter over a sheet: a numbered serial item shows the counter and advances it by
// one per label, until the counter passes the last number; then it stops there. Label k (counted
// in drawing order from 0) thus meets the counter at start + min(k, numbered), wrapped to 16 bits.
struct CSerialRun {
    std::int16_t start = 0;
    std::int64_t numbered = 0; // labels that show a number
    bool counting = false;     // the serial item carries "%i"
    std::int16_t Before(std::int64_t label) const {
        return Wrap16(start + std::min(label, numbered));
    }
    // Labels from here on stop at their serial item: without the transparency flag they draw
    // nothing at all.
    std::int64_t FirstSilent(bool transparent) const {
        return counting && !transparent ? numbered : std::numeric_limits<std::int64_t>::max();
    }
};

// The run of the title's serial item from start to last: a serial text without "%i" (or none)
// never moves the counter. With a last number of 32767 the counter wraps to -32768, which has
// not passed it: every label is numbered.
CSerialRun SerialRunOf(const CString& title, std::int16_t start, std::int16_t last);
