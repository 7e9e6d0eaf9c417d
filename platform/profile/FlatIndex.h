#pragma once
// An open-addressing hash index from a hash to an entry number in a vector the caller keeps.
// No allocation per entry, so parsing 100,000 sections and dropping the image stay cheap, and a
// lookup touches one or two cache lines. Equality is the caller's (a match function). A slot
// keeps 32 bits of the hash (which also place it) and the entry: 8 bytes, at most half full.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace profile {

class FlatIndex {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    void Clear() {
        m_slots.clear();
        m_count = 0;
    }

    void Reserve(std::size_t entries) {
        std::size_t capacity = 16;
        while (capacity < entries * 2)
            capacity *= 2;
        if (capacity > m_slots.size())
            Rehash(capacity);
    }

    // The entry with this hash that match(entry) accepts, or kNone.
    template <class Match> std::uint32_t Find(std::uint64_t fullHash, Match&& match) const {
        if (m_slots.empty())
            return kNone;
        const std::uint32_t hash = static_cast<std::uint32_t>(fullHash);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.entry == kNone)
                return kNone;
            if (slot.hash == hash && match(slot.entry))
                return slot.entry;
        }
    }

    // Adds entry unless Find would give one already; returns the entry that the hash now names.
    template <class Match>
    std::uint32_t FindOrInsert(std::uint64_t hash, std::uint32_t entry, Match&& match) {
        const std::uint32_t found = Find(hash, match);
        if (found != kNone)
            return found;
        if ((m_count + 1) * 2 > m_slots.size())
            Rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
        Place(static_cast<std::uint32_t>(hash), entry);
        ++m_count;
        return entry;
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t entry = kNone;
    };

    void Place(std::uint32_t hash, std::uint32_t entry) {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash & mask;
        while (m_slots[i].entry != kNone)
            i = (i + 1) & mask;
        m_slots[i] = {hash, entry};
    }

    void Rehash(std::size_t capacity) {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(capacity, Slot{});
        for (const Slot& slot : old)
            if (slot.entry != kNone)
                Place(slot.hash, slot.entry);
    }

    std::vector<Slot> m_slots; // size: zero or a power of two, at most half full
    std::size_t m_count = 0;
};

} // namespace profile
