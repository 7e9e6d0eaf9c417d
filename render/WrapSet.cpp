#include "render/WrapSet.h"

#include <algorithm>

namespace {
constexpr std::int64_t kMin16 = -32768;
constexpr std::int64_t kMax16 = 32767;
constexpr std::int64_t kTurn = 65536;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { // b > 0
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { // b > 0
    const std::int64_t q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

std::vector<CWrapSet::Run> Merge(std::vector<CWrapSet::Run> runs) {
    std::sort(runs.begin(), runs.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CWrapSet::Run> out;
    for (const auto& run : runs) {
        if (!out.empty() && run.first <= out.back().last + 1)
            out.back().last = std::max(out.back().last, run.last);
        else
            out.push_back(run);
    }
    return out;
}

// Indices i in [0, count) with base + i * step (step > 0) congruent to a value in [lo, hi].
void IndicesOf(std::int64_t base, std::int64_t step, std::int64_t count, std::int64_t lo,
               std::int64_t hi, std::vector<CWrapSet::Run>& out) {
    const std::int64_t first = base;
    const std::int64_t last = base + (count - 1) * step;
    // Turns m with [lo + m * turn, hi + m * turn] meeting [first, last].
    const std::int64_t mFrom = CeilDiv(first - hi, kTurn);
    const std::int64_t mTo = FloorDiv(last - lo, kTurn);
    for (std::int64_t m = mFrom; m <= mTo; ++m) {
        const std::int64_t i0 = std::max<std::int64_t>(0, CeilDiv(lo + m * kTurn - base, step));
        const std::int64_t i1 =
            std::min<std::int64_t>(count - 1, FloorDiv(hi + m * kTurn - base, step));
        if (i0 <= i1)
            out.push_back({i0, i1});
    }
}
} // namespace

void CWrapSet::Insert(std::int64_t lo, std::int64_t hi) {
    if (lo > hi)
        return;
    m_intervals.push_back({lo, hi});
    m_intervals = Merge(std::move(m_intervals));
}

void CWrapSet::AddPlain(std::int64_t lo, std::int64_t hi) {
    Insert(std::max(lo, kMin16), std::min(hi, kMax16));
}

void CWrapSet::AddWrapped(std::int64_t lo, std::int64_t hi) {
    if (lo > hi)
        return;
    if (hi - lo >= kTurn - 1) {
        Insert(kMin16, kMax16);
        return;
    }
    // Shift the interval so that it starts inside the 16-bit range; its end may then run past
    // 32767 and come round from -32768.
    const std::int64_t shift = FloorDiv(lo - kMin16, kTurn) * kTurn;
    lo -= shift;
    hi -= shift;
    if (hi <= kMax16) {
        Insert(lo, hi);
    } else {
        Insert(lo, kMax16);
        Insert(kMin16, hi - kTurn);
    }
}

bool CWrapSet::Contains(std::int64_t value) const {
    for (const Run& in : m_intervals)
        if (value >= in.first && value <= in.last)
            return true;
    return false;
}

std::vector<CWrapSet::Run> CWrapSet::Indices(std::int64_t base, std::int64_t step,
                                             std::int64_t count) const {
    std::vector<Run> out;
    if (count <= 0 || m_intervals.empty())
        return out;
    const bool everything =
        m_intervals.size() == 1 && m_intervals[0].first == kMin16 && m_intervals[0].last == kMax16;
    if (everything)
        return {{0, count - 1}};
    step %= kTurn; // only the low 16 bits of a step move a wrapped position
    if (step == 0) {
        const std::int64_t at = ((base - kMin16) % kTurn + kTurn) % kTurn + kMin16;
        if (Contains(at))
            out.push_back({0, count - 1});
        return out;
    }
    for (const Run& in : m_intervals) {
        if (step > 0)
            IndicesOf(base, step, count, in.first, in.last, out);
        else // mirrored: -(base + i * step) = -base + i * -step lies in [-hi, -lo]
            IndicesOf(-base, -step, count, -in.last, -in.first, out);
    }
    return Merge(std::move(out));
}

std::vector<CWrapSet::Run> CWrapSet::Union(std::vector<Run> a, const std::vector<Run>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return Merge(std::move(a));
}
