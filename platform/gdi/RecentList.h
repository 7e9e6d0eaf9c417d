#pragma once
// Platform-private: a short list of caches, one per font (and way of drawing it), searched from
// the last one used: a sheet uses a handful, for which this is quicker than a hash of them. The
// entries of all the caches together are bounded, so that a damaged file's sizes and faces
// cannot make the list grow without end.

#include <cstddef>
#include <vector>

template <class Set> class CRecentList {
public:
    explicit CRecentList(std::ptrdiff_t maxEntries) : m_maxEntries(maxEntries) {}

    // The set that matches (the last one used tried first), else a new one from make(). The
    // reference stays valid until the next Find, CountEntry or Clear.
    template <class Matches, class Make> Set& Find(const Matches& matches, const Make& make) {
        if (m_last < m_sets.size() && matches(m_sets[m_last]))
            return m_sets[m_last];
        for (std::size_t i = 0; i < m_sets.size(); ++i)
            if (matches(m_sets[i])) {
                m_last = i;
                return m_sets[i];
            }
        m_sets.push_back(make());
        m_last = m_sets.size() - 1;
        return m_sets.back();
    }

    // Counts one entry more, in whichever set. When the list holds its most already it forgets
    // every set first and returns true: the caller finds its set again.
    bool CountEntry() {
        const bool full = m_entries >= m_maxEntries;
        if (full)
            Clear();
        ++m_entries;
        return full;
    }

    void Clear() {
        m_sets.clear();
        m_last = 0;
        m_entries = 0;
    }

private:
    std::vector<Set> m_sets;
    std::size_t m_last = 0;
    std::ptrdiff_t m_entries = 0;
    std::ptrdiff_t m_maxEntries;
};
