#include "platform/profile/ProfileImage.h"

#include "platform/profile/ProfileFormat.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace profile {
namespace {
constexpr std::string_view kLineBreak = "\r\n";
}

namespace {
// The line at pos: its text without the line break, and where the next line begins.
struct Line {
    std::string_view text;
    std::size_t end = 0; // after its line break
    bool hasBreak = false;
};
Line LineAt(std::string_view all, std::size_t pos) {
    std::size_t contentEnd = pos;
    while (contentEnd < all.size() && all[contentEnd] != '\n' && all[contentEnd] != '\r')
        ++contentEnd;
    Line line;
    line.text = all.substr(pos, contentEnd - pos);
    line.hasBreak = contentEnd < all.size();
    line.end = contentEnd;
    if (line.hasBreak)
        line.end +=
            (all[contentEnd] == '\r' && contentEnd + 1 < all.size() && all[contentEnd + 1] == '\n')
                ? 2
                : 1;
    return line;
}
// The lines in [begin, end) whose first non-blank byte is `first` (0: any but ";" and "["): about
// the number of headers, or of key lines, there (lines are taken as ending at LF only: a file of
// lone CRs is counted short and its table grows as it is filled).
std::size_t CountLinesStartingWith(std::string_view all, std::size_t begin, std::size_t end,
                                   char first) {
    std::size_t count = 0;
    const char* p = all.data() + begin;
    const char* const stop = all.data() + end;
    while (p < stop) {
        while (p < stop && IsBlank(*p))
            ++p;
        if (p < stop &&
            (first ? *p == first : (*p != ';' && *p != '[' && *p != '\r' && *p != '\n')))
            ++count;
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(stop - p));
        if (!lf)
            break;
        p = static_cast<const char*>(lf) + 1;
    }
    return count;
}
// Reserves room when the address space has it; a file of many repeated or broken headers may
// ask for more than it fills, and the table then grows as it is filled instead.
template <class Vector> void ReserveAtMost(Vector& v, std::size_t count) {
    try {
        v.reserve(count);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}
} // namespace

std::string_view ProfileImage::Keep(std::string text) const {
    return m_decoded.emplace_back(std::move(text));
}

void ProfileImage::Assign(std::string bytes) {
    m_bytes = std::move(bytes);
    m_lastSectionValid = false;
    m_decoded.clear();
    m_sections.clear();
    m_sectionIndex.Clear();
    m_keyTables.clear();

    const std::string_view all = m_bytes;
    // Room for every line that may be a header, so the table is never copied while it grows (a
    // copy would hold it twice); room not used costs address space, not memory.
    ReserveAtMost(m_sections, CountLinesStartingWith(all, 0, all.size(), '['));
    // The section that key lines now belong to; none before the first header, after a broken
    // header, and in a repeated section (the old reader only ever found the first one).
    constexpr std::uint32_t kNone = UINT32_MAX;
    std::uint32_t current = kNone;
    std::string decoded;
    for (std::size_t pos = 0; pos < all.size();) {
        const Line line = LineAt(all, pos);
        const ParsedLine parsed = ParseLine(line.text);
        switch (parsed.type) {
        case ParsedLine::Type::Section: {
            if (current != kNone)
                m_sections[current].bodyEnd = pos;
            std::string_view name = parsed.name;
            if (DecodeEscaped(name, decoded))
                name = Keep(std::move(decoded));
            const auto index = static_cast<std::uint32_t>(m_sections.size());
            const std::uint32_t found =
                m_sectionIndex.FindOrInsert(HashNoCase(name), index, [&](std::uint32_t i) {
                    return EqualNoCase(m_sections[i].name, name);
                });
            if (found == index) {
                Section section;
                section.name = name;
                section.bodyBegin = line.end;
                section.bodyEnd = all.size();
                section.insertAt = line.end;
                section.insertNeedsBreak = !line.hasBreak;
                m_sections.push_back(section);
                current = index;
            } else {
                current = kNone;
            }
            break;
        }
        case ParsedLine::Type::BrokenSection:
            if (current != kNone)
                m_sections[current].bodyEnd = pos;
            current = kNone;
            break;
        case ParsedLine::Type::Key:
            if (current == kNone)
                break;
            m_sections[current].insertAt = line.end;
            m_sections[current].insertNeedsBreak = !line.hasBreak;
            break;
        case ParsedLine::Type::Comment:
        case ParsedLine::Type::Other:
            break;
        }
        pos = line.end;
    }
}

const ProfileImage::KeyTable& ProfileImage::KeysOf(std::uint32_t section) const {
    const Section& sec = m_sections[section];
    if (sec.keyTable != kNotIndexed)
        return m_keyTables[sec.keyTable];
    KeyTable& table = m_keyTables.emplace_back();
    sec.keyTable = static_cast<std::uint32_t>(m_keyTables.size() - 1);
    const std::string_view all = m_bytes;
    ReserveAtMost(table.keys, CountLinesStartingWith(all, sec.bodyBegin, sec.bodyEnd, 0));
    std::string decoded;
    for (std::size_t pos = sec.bodyBegin; pos < sec.bodyEnd;) {
        const Line line = LineAt(all, pos);
        const ParsedLine parsed = ParseLine(line.text);
        if (parsed.type == ParsedLine::Type::Key) {
            std::string_view name = parsed.name;
            if (DecodeEscaped(name, decoded))
                name = Keep(std::move(decoded));
            bool escaped = false;
            std::string_view value = ValueAsRead(
                line.text.substr(parsed.valueBegin, parsed.valueEnd - parsed.valueBegin), decoded,
                escaped);
            if (escaped)
                value = Keep(std::move(decoded));
            const auto index = static_cast<std::uint32_t>(table.keys.size());
            if (table.index.FindOrInsert(HashNoCase(name), index, [&](std::uint32_t i) {
                    return EqualNoCase(table.keys[i].name, name);
                }) == index)
                table.keys.push_back({name, pos + parsed.valueBegin, pos + parsed.valueEnd, value});
        }
        pos = line.end;
    }
    return table;
}

std::uint32_t ProfileImage::FindSection(std::string_view section) const {
    if (m_lastSectionValid && section == m_lastSection)
        return m_lastSectionIndex;
    const std::string_view name = TrimBlanks(section);
    m_lastSectionIndex = m_sectionIndex.Find(
        HashNoCase(name), [&](std::uint32_t i) { return EqualNoCase(m_sections[i].name, name); });
    // The name is remembered untrimmed because the check above compares the caller's exact bytes.
    // A miss is remembered as well, which holds because sections are added only in Assign.
    m_lastSection.assign(section);
    m_lastSectionValid = true;
    return m_lastSectionIndex;
}

std::uint32_t ProfileImage::FindKey(std::uint32_t section, std::string_view key) const {
    key = TrimBlanks(key);
    const KeyTable& table = KeysOf(section);
    return table.index.Find(HashNoCase(key),
                            [&](std::uint32_t i) { return EqualNoCase(table.keys[i].name, key); });
}

const ProfileImage::Key* ProfileImage::FindKeyEntry(std::string_view section,
                                                    std::string_view key) const {
    const std::uint32_t s = FindSection(section);
    if (s == FlatIndex::kNone)
        return nullptr;
    const std::uint32_t k = FindKey(s, key);
    return k == FlatIndex::kNone ? nullptr : &m_keyTables[m_sections[s].keyTable].keys[k];
}

const std::string_view* ProfileImage::Find(std::string_view section, std::string_view key) const {
    const Key* found = FindKeyEntry(section, key);
    return found ? &found->value : nullptr;
}

bool ProfileImage::Holds(std::string_view section, std::string_view key,
                         std::string_view value) const {
    const Key* found = FindKeyEntry(section, key);
    if (!found)
        return false;
    const std::string_view stored =
        std::string_view(m_bytes).substr(found->valueBegin, found->valueEnd - found->valueBegin);
    return stored == StoredForm(value, TextKind::Value);
}

bool ProfileImage::ReplaceValue(std::string_view section, std::string_view key,
                                std::string_view value, std::string* withValue) {
    const std::uint32_t s = FindSection(section);
    const std::uint32_t k = s == FlatIndex::kNone ? FlatIndex::kNone : FindKey(s, key);
    if (k == FlatIndex::kNone)
        return false;
    Key& edited = m_keyTables[m_sections[s].keyTable].keys[k];
    const std::string stored = StoredForm(value, TextKind::Value);
    const std::size_t begin = edited.valueBegin;
    const std::size_t end = edited.valueEnd;
    std::string next;
    if (withValue) {
        next = std::move(*withValue);
    } else {
        next.reserve(m_bytes.size() - (end - begin) + stored.size());
        next.append(m_bytes, 0, begin).append(stored).append(m_bytes, end);
    }
    const auto oldBase = reinterpret_cast<std::uintptr_t>(m_bytes.data());
    const std::size_t oldSize = m_bytes.size();
    const std::size_t grown = stored.size();
    const std::size_t shrunk = end - begin;
    m_bytes = std::move(next);
    // Offsets after the old value move by the change in length; views into the old bytes
    // move to the new ones (views into decoded names and values stay).
    const auto moved = [&](std::size_t offset) {
        return offset >= end ? offset - shrunk + grown : offset;
    };
    const auto rebased = [&](std::string_view v) {
        const auto at = reinterpret_cast<std::uintptr_t>(v.data());
        if (v.data() == nullptr || at < oldBase || at > oldBase + oldSize)
            return v;
        return std::string_view(m_bytes.data() + moved(at - oldBase), v.size());
    };
    for (Section& sec : m_sections) {
        sec.name = rebased(sec.name);
        sec.bodyBegin = moved(sec.bodyBegin);
        sec.bodyEnd = moved(sec.bodyEnd);
        sec.insertAt = moved(sec.insertAt);
    }
    for (KeyTable& table : m_keyTables)
        for (Key& other : table.keys) {
            other.name = rebased(other.name);
            other.value = rebased(other.value);
            other.valueBegin = moved(other.valueBegin);
            other.valueEnd = moved(other.valueEnd);
        }
    edited.valueBegin = begin;
    edited.valueEnd = begin + stored.size();
    // The stored form reads back as value; when it is value itself, the view is on the bytes.
    edited.value = stored == value ? std::string_view(m_bytes).substr(begin, stored.size())
                                   : Keep(std::string(value));
    return true;
}

std::string ProfileImage::WithValue(std::string_view section, std::string_view key,
                                    std::string_view value) const {
    // The old writer met " Foo" in [Foo]; a new section or key is written without the blanks too.
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    const std::string_view all = m_bytes;
    const std::string storedValue = StoredForm(value, TextKind::Value);
    const std::uint32_t s = FindSection(section);
    const Key* found = s == FlatIndex::kNone ? nullptr : FindKeyEntry(section, key);
    if (found) {
        std::string out;
        out.reserve(all.size() + storedValue.size());
        out.append(all.substr(0, found->valueBegin))
            .append(storedValue)
            .append(all.substr(found->valueEnd));
        return out;
    }
    std::string keyLine = StoredForm(key, TextKind::Key);
    keyLine.append("=").append(storedValue).append(kLineBreak);
    std::string out;
    out.reserve(all.size() + keyLine.size() + section.size() + 8);
    if (s != FlatIndex::kNone) {
        const Section& at = m_sections[s];
        out.append(all.substr(0, at.insertAt));
        if (at.insertNeedsBreak)
            out.append(kLineBreak);
        out.append(keyLine).append(all.substr(at.insertAt));
        return out;
    }
    out.append(all);
    if (!all.empty() && all.back() != '\n' && all.back() != '\r')
        out.append(kLineBreak);
    out.append("[")
        .append(StoredForm(section, TextKind::Section))
        .append("]")
        .append(kLineBreak)
        .append(keyLine);
    return out;
}

std::string ProfileImage::WithoutKey(std::string_view section, std::string_view key) const {
    const Key* found = FindKeyEntry(section, key);
    if (!found)
        return m_bytes;
    // The key's name stands before its value on the same line.
    const std::size_t valueBegin = found->valueBegin;
    const std::size_t before =
        valueBegin == 0 ? std::string::npos : m_bytes.rfind('\n', valueBegin - 1);
    const std::size_t begin = before == std::string::npos ? 0 : before + 1;
    const std::size_t after = m_bytes.find('\n', found->valueEnd);
    const std::size_t end = after == std::string::npos ? m_bytes.size() : after + 1;
    return m_bytes.substr(0, begin) + m_bytes.substr(end);
}

} // namespace profile
