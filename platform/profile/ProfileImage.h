#pragma once
// The parsed image of one profile file: its bytes, kept whole, and an index from (folded) section
// and key names to the first occurrence of each, so a lookup costs two hash probes and no copy.
// Sections are indexed when the file is parsed; the keys of a section when it is first looked
// up, in a table of its own, so opening a file costs time and memory in proportion to its size
// and a drawing that reads one title indexes only that title's keys.
// Edits are made on the bytes: a changed value replaces only the value's bytes on its line, a new
// key goes on a new line right after the last key line of its section (so before the blank and
// comment lines that close the section), a new section at the end of the file; every other byte
// stays as it was.

#include "platform/profile/FlatIndex.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

class ProfileImage {
public:
    ProfileImage() = default;
    explicit ProfileImage(std::string bytes) { Assign(std::move(bytes)); }
    ProfileImage(const ProfileImage&) = delete;
    ProfileImage& operator=(const ProfileImage&) = delete;

    void Assign(std::string bytes);
    const std::string& Bytes() const { return m_bytes; }

    // Section and key names are taken without the blanks around them, as the old reader took
    // them (" Foo" finds [Foo]).
    // The value as read (unquoted, unescaped), or nullptr when the section or key is missing.
    const std::string_view* Find(std::string_view section, std::string_view key) const;
    // True when the file has a section of that name, with keys or without.
    bool HasSection(std::string_view section) const {
        return FindSection(section) != FlatIndex::kNone;
    }

    // Whether section/key is stored with exactly value's stored bytes: a write of it would change
    // no byte of the file.
    bool Holds(std::string_view section, std::string_view key, std::string_view value) const;

    // Sets a key that exists to value, as Assign(WithValue(section, key, value)) would, but
    // without parsing the file again (the index only moves by the change in length): a large
    // file's keystroke costs a copy, not a parse. False, and nothing changed, for a missing key.
    // withValue, when given, is WithValue(section, key, value) made already: it becomes the
    // image's bytes instead of a second copy (left alone when false is returned).
    bool ReplaceValue(std::string_view section, std::string_view key, std::string_view value,
                      std::string* withValue = nullptr);

    // The file's bytes with section/key set to value.
    std::string WithValue(std::string_view section, std::string_view key,
                          std::string_view value) const;
    // The file's bytes without the line of section/key (its first occurrence); unchanged when
    // the key is missing.
    std::string WithoutKey(std::string_view section, std::string_view key) const;

private:
    struct Key {
        std::string_view name;      // as read (unescaped)
        std::size_t valueBegin = 0; // stored value's bytes in m_bytes
        std::size_t valueEnd = 0;
        std::string_view value; // as read
    };
    // The keys of one section, first occurrences only.
    struct KeyTable {
        std::vector<Key> keys;
        FlatIndex index;
    };
    static constexpr std::uint32_t kNotIndexed = UINT32_MAX;
    struct Section {
        std::string_view name;         // as read (unescaped)
        std::size_t bodyBegin = 0;     // the lines after its header...
        std::size_t bodyEnd = 0;       // ...up to the next header (its keys lie between)
        std::size_t insertAt = 0;      // where a new key line goes (after the last key line)
        bool insertNeedsBreak = false; // that line has no line break yet (last line of the file)
        mutable std::uint32_t keyTable = kNotIndexed; // in m_keyTables, once looked up
    };

    std::string_view Keep(std::string text) const;
    std::uint32_t FindSection(std::string_view section) const;
    std::uint32_t FindKey(std::uint32_t section, std::string_view key) const;
    const Key* FindKeyEntry(std::string_view section, std::string_view key) const;
    const KeyTable& KeysOf(std::uint32_t section) const;

    std::string m_bytes;
    mutable std::deque<std::string> m_decoded; // names and values that were stored escaped
    std::vector<Section> m_sections;           // first occurrences only
    FlatIndex m_sectionIndex;
    mutable std::deque<KeyTable> m_keyTables; // of the sections looked up so far
    // The drawing reads some sixty keys of one section in a row: the last section asked for, by
    // its exact bytes, spares hashing its name again. Not for use from several threads.
    mutable std::string m_lastSection;
    mutable std::uint32_t m_lastSectionIndex = FlatIndex::kNone;
    mutable bool m_lastSectionValid = false;
};

} // namespace profile
