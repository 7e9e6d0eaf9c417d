/*
 * Turns a profile's bytes into vectors of sections and keys plus two hash indexes over them,
 * answers lookups from those, and builds edited bytes. Assign parses everything once; names and
 * values become views either into m_bytes or into strings kept in m_decoded. WithValue and
 * WithoutKey return new bytes and leave the image as it is, so the index follows such an edit only
 * after Assign, while ReplaceValue swaps the bytes and shifts the offsets and views itself.
 * Lookups go through FindSection first, since a key is hashed and compared together with its
 * section's number.
 */
#include "platform/profile/ProfileImage.h"

#include "platform/profile/ProfileFormat.h"

#include <algorithm>

namespace profile {
namespace {
constexpr std::string_view kLineBreak = "\r\n";
}

namespace {
// One index serves the keys of all sections, so the section number is mixed into the hash and the
// same key name in two sections hashes apart. The + 1 makes section 0 change the hash too. Storing
// and finding a key must both use this function.
std::uint64_t KeyHash(std::uint32_t section, std::string_view key) {
    return HashNoCase(key) ^ (static_cast<std::uint64_t>(section + 1) * 0x9E3779B97F4A7C15ull);
}
} // namespace

// A deque never moves its elements when it grows at the end, so views returned earlier stay valid.
// The strings stay until the next Assign: each ReplaceValue whose stored form differs from the
// value adds one more.
std::string_view ProfileImage::Keep(std::string text) { return m_decoded.emplace_back(std::move(text)); }

void ProfileImage::Assign(std::string bytes) {
    m_bytes = std::move(bytes);
    // The remembered index points into the old m_sections, so it must be dropped together with it.
    m_lastSectionValid = false;
    m_decoded.clear();
    m_sections.clear();
    m_keys.clear();
    m_sectionIndex.Clear();
    m_keyIndex.Clear();

    const std::string_view all = m_bytes;
    // Room for every header and key line the file can hold, so the index grows once.
    const auto lines = static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n')) + 1;
    // A line yields at most one entry however many marks it holds: k=a=b counts two "=" but is one
    // key. Hence the smaller of the two counts.
    m_sectionIndex.Reserve(std::min<std::size_t>(static_cast<std::size_t>(std::count(all.begin(), all.end(), '[')), lines));
    m_keyIndex.Reserve(std::min<std::size_t>(static_cast<std::size_t>(std::count(all.begin(), all.end(), '=')), lines));
    // The section that key lines now belong to; none before the first header, after a broken
    // header, and in a repeated section (the old reader only ever found the first one).
    constexpr std::uint32_t kNone = UINT32_MAX;
    std::uint32_t current = kNone;
    std::string decoded;
    for (std::size_t pos = 0; pos < all.size();) {
        std::size_t contentEnd = pos;
        while (contentEnd < all.size() && all[contentEnd] != '\n' && all[contentEnd] != '\r')
            ++contentEnd;
        const bool hasBreak = contentEnd < all.size();
        std::size_t lineEnd = contentEnd;
        // CR LF counts as one break: in "a\r\nb" the content ends at 1 and the next line starts at
        // 3. A CR without LF is a break of one byte.
        if (hasBreak)
            lineEnd += (all[contentEnd] == '\r' && contentEnd + 1 < all.size() && all[contentEnd + 1] == '\n') ? 2 : 1;

        const std::string_view line = all.substr(pos, contentEnd - pos);
        const ParsedLine parsed = ParseLine(line);
        switch (parsed.type) {
        case ParsedLine::Type::Section: {
            std::string_view name = parsed.name;
            // The buffer is reused for later lines, so a decoded name has to move into m_decoded
            // before a view of it is stored.
            if (DecodeEscaped(name, decoded))
                name = Keep(std::move(decoded));
            const auto index = static_cast<std::uint32_t>(m_sections.size());
            const std::uint32_t found = m_sectionIndex.FindOrInsert(HashNoCase(name), index, [&](std::uint32_t i) {
                return EqualNoCase(m_sections[i].name, name);
            });
            // The index passed in is the position the next element will take, so getting it back
            // means the name is new. The push must follow at once to keep index entries and vector
            // positions in step.
            if (found == index) {
                m_sections.push_back({name, lineEnd, !hasBreak});
                current = index;
            } else {
                current = kNone;
            }
            break;
        }
        case ParsedLine::Type::BrokenSection:
            current = kNone;
            break;
        case ParsedLine::Type::Key: {
            if (current == kNone)
                break;
            std::string_view name = parsed.name;
            if (DecodeEscaped(name, decoded))
                name = Keep(std::move(decoded));
            bool escaped = false;
            std::string_view value = ValueAsRead(
                line.substr(parsed.valueBegin, parsed.valueEnd - parsed.valueBegin), decoded,
                escaped);
            if (escaped)
                value = Keep(std::move(decoded));
            const auto index = static_cast<std::uint32_t>(m_keys.size());
            if (m_keyIndex.FindOrInsert(KeyHash(current, name), index, [&](std::uint32_t i) {
                    // Different sections can still share a hash, so the section is compared as
                    // well as the name.
                    return m_keys[i].section == current && EqualNoCase(m_keys[i].name, name);
                }) == index)
                m_keys.push_back({current, name, pos + parsed.valueBegin, pos + parsed.valueEnd, value});
            // This runs for a repeated key too: it is not indexed, yet new keys still go after its
            // line.
            m_sections[current].insertAt = lineEnd;
            m_sections[current].insertNeedsBreak = !hasBreak;
            break;
        }
        case ParsedLine::Type::Comment:
        case ParsedLine::Type::Other:
            break;
        }
        pos = lineEnd;
    }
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
    return m_keyIndex.Find(KeyHash(section, key), [&](std::uint32_t i) {
        return m_keys[i].section == section && EqualNoCase(m_keys[i].name, key);
    });
}

const std::string_view* ProfileImage::Find(std::string_view section, std::string_view key) const {
    const std::uint32_t s = FindSection(section);
    if (s == FlatIndex::kNone)
        return nullptr;
    const std::uint32_t k = FindKey(s, key);
    // The pointer is to the element in m_keys: ReplaceValue updates it in place, Assign ends its
    // life.
    return k == FlatIndex::kNone ? nullptr : &m_keys[k].value;
}

bool ProfileImage::Holds(std::string_view section, std::string_view key,
                         std::string_view value) const {
    const std::uint32_t s = FindSection(section);
    const std::uint32_t k = s == FlatIndex::kNone ? FlatIndex::kNone : FindKey(s, key);
    if (k == FlatIndex::kNone)
        return false;
    const std::string_view stored = std::string_view(m_bytes).substr(
        m_keys[k].valueBegin, m_keys[k].valueEnd - m_keys[k].valueBegin);
    // Stored bytes are compared, not the value as read. A line k="a" reads as a, but the stored
    // form of a has no quotes, so this returns false.
    return stored == StoredForm(value, TextKind::Value);
}

bool ProfileImage::ReplaceValue(std::string_view section, std::string_view key,
                                std::string_view value, std::string* withValue) {
    const std::uint32_t s = FindSection(section);
    const std::uint32_t k = s == FlatIndex::kNone ? FlatIndex::kNone : FindKey(s, key);
    if (k == FlatIndex::kNone)
        return false;
    const std::string stored = StoredForm(value, TextKind::Value);
    const std::size_t begin = m_keys[k].valueBegin;
    const std::size_t end = m_keys[k].valueEnd;
    std::string next;
    if (withValue) {
        next = std::move(*withValue);
    } else {
        next.reserve(m_bytes.size() - (end - begin) + stored.size());
        next.append(m_bytes, 0, begin).append(stored).append(m_bytes, end);
    }
    // The old buffer may be gone after the move, so its address is kept as a number and used only
    // for range checks and differences.
    const auto oldBase = reinterpret_cast<std::uintptr_t>(m_bytes.data());
    const std::size_t oldSize = m_bytes.size();
    const std::size_t grown = stored.size();
    const std::size_t shrunk = end - begin;
    m_bytes = std::move(next);
    // Offsets after the old value move by the change in length; views into the old bytes
    // move to the new ones (views into decoded names and values stay).
    const auto moved = [&](std::size_t offset) {
        // With an old value at 10 to 13 and a new one of 5 bytes, offset 13 becomes 15 and 20
        // becomes 22, while 8 stays.
        return offset >= end ? offset - shrunk + grown : offset;
    };
    const auto rebased = [&](std::string_view v) {
        const auto at = reinterpret_cast<std::uintptr_t>(v.data());
        // The end address itself counts as inside: the empty value of a last line "k=" is a view
        // starting there.
        if (v.data() == nullptr || at < oldBase || at > oldBase + oldSize)
            return v;
        return std::string_view(m_bytes.data() + moved(at - oldBase), v.size());
    };
    for (Section& sec : m_sections) {
        sec.name = rebased(sec.name);
        sec.insertAt = moved(sec.insertAt);
    }
    for (Key& other : m_keys) {
        other.name = rebased(other.name);
        other.value = rebased(other.value);
        other.valueBegin = moved(other.valueBegin);
        other.valueEnd = moved(other.valueEnd);
    }
    Key& edited = m_keys[k];
    // Set from begin again because an empty old value has begin equal to end, and the loop above
    // then moved valueBegin as well: at 10 with 3 new bytes it became 13.
    edited.valueBegin = begin;
    edited.valueEnd = begin + stored.size();
    // The stored form reads back as value; when it is value itself, the view is on the bytes.
    edited.value = stored == value ? std::string_view(m_bytes).substr(begin, stored.size())
                                   : Keep(std::string(value));
    return true;
}

std::string ProfileImage::WithValue(std::string_view section, std::string_view key, std::string_view value) const {
    // The old writer met " Foo" in [Foo]; a new section or key is written without the blanks too.
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    const std::string_view all = m_bytes;
    const std::string storedValue = StoredForm(value, TextKind::Value);
    const std::uint32_t s = FindSection(section);
    const std::uint32_t k = s == FlatIndex::kNone ? FlatIndex::kNone : FindKey(s, key);
    if (k != FlatIndex::kNone) {
        std::string out;
        out.reserve(all.size() + storedValue.size());
        out.append(all.substr(0, m_keys[k].valueBegin)).append(storedValue).append(all.substr(m_keys[k].valueEnd));
        return out;
    }
    std::string keyLine = StoredForm(key, TextKind::Key);
    keyLine.append("=").append(storedValue).append(kLineBreak);
    std::string out;
    out.reserve(all.size() + keyLine.size() + section.size() + 8);
    if (s != FlatIndex::kNone) {
        const Section& at = m_sections[s];
        out.append(all.substr(0, at.insertAt));
        // For "[A]\r\nk=1" without a final break, adding m=2 gives "[A]\r\nk=1\r\nm=2\r\n";
        // without this the two keys would run together on one line.
        if (at.insertNeedsBreak)
            out.append(kLineBreak);
        out.append(keyLine).append(all.substr(at.insertAt));
        return out;
    }
    out.append(all);
    // An empty file gets no leading break, so its first bytes are the new header.
    if (!all.empty() && all.back() != '\n' && all.back() != '\r')
        out.append(kLineBreak);
    out.append("[").append(StoredForm(section, TextKind::Section)).append("]").append(kLineBreak).append(keyLine);
    return out;
}

// Later repeats of the key are not indexed but stay in the bytes: with k=1 and then k=2 in one
// section, removing k lets the next parse find 2.
std::string ProfileImage::WithoutKey(std::string_view section, std::string_view key) const {
    const std::uint32_t s = FindSection(section);
    const std::uint32_t k = s == FlatIndex::kNone ? FlatIndex::kNone : FindKey(s, key);
    if (k == FlatIndex::kNone)
        return m_bytes;
    // The key's name stands before its value on the same line.
    const std::size_t valueBegin = m_keys[k].valueBegin;
    const std::size_t before =
        valueBegin == 0 ? std::string::npos : m_bytes.rfind('\n', valueBegin - 1);
    const std::size_t begin = before == std::string::npos ? 0 : before + 1;
    const std::size_t after = m_bytes.find('\n', m_keys[k].valueEnd);
    const std::size_t end = after == std::string::npos ? m_bytes.size() : after + 1;
    return m_bytes.substr(0, begin) + m_bytes.substr(end);
}

} // namespace profile
