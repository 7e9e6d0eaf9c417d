#pragma once
// The serial numbers of a run: the serial item's first "%i" becomes the counter, which runs from
// "Initial" while it is not above "Max", one number a label; the labels past the range show no
// number. A "Max" of 32767 never ends the run: the 16-bit counter wraps to -32768, below it again.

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
