#pragma once
// CWrapSet: a set of 16-bit positions, and the grid indices whose positions fall in it. The
// sheet's positions are 16-bit numbers that wrap, so the labels of a row whose positions reach a
// window are not one run of columns but one run per turn of the 16-bit circle; this finds every
// run arithmetically, whatever the grid's size.

#include <cstdint>
#include <vector>

class CWrapSet {
public:
    // A run of indices, first to last, both included.
    struct Run {
        std::int64_t first = 0;
        std::int64_t last = 0;
    };

    // Every 16-bit value congruent (modulo 65536) to some t with lo <= t <= hi.
    void AddWrapped(std::int64_t lo, std::int64_t hi);
    // Every 16-bit value v with lo <= v <= hi.
    void AddPlain(std::int64_t lo, std::int64_t hi);
    bool Contains(std::int64_t value) const;

    // The indices i in [0, count) whose position, the low 16 bits of base + i * step taken as
    // signed, lies in the set: sorted, disjoint runs with no two adjacent.
    std::vector<Run> Indices(std::int64_t base, std::int64_t step, std::int64_t count) const;

    // Two lists of runs as one (sorted, merged).
    static std::vector<Run> Union(std::vector<Run> a, const std::vector<Run>& b);

private:
    void Insert(std::int64_t lo, std::int64_t hi);
    std::vector<Run> m_intervals; // of values: sorted, disjoint, within -32768..32767
};
