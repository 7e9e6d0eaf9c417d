#pragma once
// The parsed image of one profile file: its bytes, kept whole, and an index from (folded) section
// and key names to the first occurrence of each, so a lookup costs two hash probes and no copy.
// Edits are made on the bytes: a changed value replaces only the value's bytes on its line, a new
// key goes on a new line right after the last key line of its section (so before the blank and
// comment lines that close the section), a new section at the end of the file; every other byte
// stays as it was.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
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

    // The value as read (unquoted, unescaped), or nullptr when the section or key is missing.
    const std::string_view* Find(std::string_view section, std::string_view key) const;

    // The file's bytes with section/key set to value.
    std::string WithValue(std::string_view section, std::string_view key, std::string_view value) const;

private:
    struct NoCaseHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const;
    };
    struct NoCaseEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    struct KeyRef {
        std::uint32_t section;
        std::string_view name;
    };
    struct KeyRefHash {
        using is_transparent = void;
        std::size_t operator()(const KeyRef& k) const;
    };
    struct KeyRefEqual {
        using is_transparent = void;
        bool operator()(const KeyRef& a, const KeyRef& b) const;
    };
    struct Section {
        std::size_t insertAt = 0;      // where a new key line goes (after the last key line)
        bool insertNeedsBreak = false; // that line has no line break yet (last line of the file)
    };
    struct Key {
        std::size_t valueBegin = 0; // stored value's bytes in m_bytes
        std::size_t valueEnd = 0;
        std::string_view value;     // as read
    };

    std::string_view Keep(std::string text);

    std::string m_bytes;
    std::deque<std::string> m_decoded; // names and values that were stored escaped
    std::vector<Section> m_sections;
    std::unordered_map<std::string_view, std::uint32_t, NoCaseHash, NoCaseEqual> m_sectionIndex;
    std::unordered_map<KeyRef, Key, KeyRefHash, KeyRefEqual> m_keys;
};

} // namespace profile
