#include "platform/profile/ProfileImage.h"

#include "platform/profile/ProfileFormat.h"

namespace profile {
namespace {
constexpr std::string_view kLineBreak = "\r\n";
}

std::size_t ProfileImage::NoCaseHash::operator()(std::string_view s) const { return HashNoCase(s); }
bool ProfileImage::NoCaseEqual::operator()(std::string_view a, std::string_view b) const { return EqualNoCase(a, b); }
std::size_t ProfileImage::KeyRefHash::operator()(const KeyRef& k) const {
    return HashNoCase(k.name) ^ (static_cast<std::size_t>(k.section) * 0x9E3779B97F4A7C15ull);
}
bool ProfileImage::KeyRefEqual::operator()(const KeyRef& a, const KeyRef& b) const {
    return a.section == b.section && EqualNoCase(a.name, b.name);
}

std::string_view ProfileImage::Keep(std::string text) { return m_decoded.emplace_back(std::move(text)); }

void ProfileImage::Assign(std::string bytes) {
    m_bytes = std::move(bytes);
    m_decoded.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    m_keys.clear();

    const std::string_view all = m_bytes;
    // The section that key lines now belong to; none before the first header, after a broken
    // header, and in a repeated section (the old reader only ever found the first one).
    constexpr std::uint32_t kNone = UINT32_MAX;
    std::uint32_t current = kNone;
    std::string decoded;
    for (std::size_t pos = 0; pos < all.size();) {
        std::size_t contentEnd = all.find_first_of("\r\n", pos);
        const bool hasBreak = contentEnd != std::string_view::npos;
        if (!hasBreak)
            contentEnd = all.size();
        std::size_t lineEnd = contentEnd;
        if (hasBreak)
            lineEnd += (all[contentEnd] == '\r' && contentEnd + 1 < all.size() && all[contentEnd + 1] == '\n') ? 2 : 1;

        const std::string_view line = all.substr(pos, contentEnd - pos);
        const ParsedLine parsed = ParseLine(line);
        switch (parsed.type) {
        case ParsedLine::Type::Section: {
            std::string_view name = parsed.name;
            if (DecodeEscaped(name, decoded))
                name = Keep(std::move(decoded));
            const auto index = static_cast<std::uint32_t>(m_sections.size());
            if (m_sectionIndex.try_emplace(name, index).second) {
                m_sections.push_back({lineEnd, !hasBreak});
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
            std::string_view value =
                UnquoteValue(line.substr(parsed.valueBegin, parsed.valueEnd - parsed.valueBegin));
            if (DecodeEscaped(value, decoded))
                value = Keep(std::move(decoded));
            value = value.substr(0, value.find('\0'));
            m_keys.try_emplace(KeyRef{current, name},
                               Key{pos + parsed.valueBegin, pos + parsed.valueEnd, value});
            m_sections[current] = {lineEnd, !hasBreak};
            break;
        }
        case ParsedLine::Type::Comment:
        case ParsedLine::Type::Other:
            break;
        }
        pos = lineEnd;
    }
}

const std::string_view* ProfileImage::Find(std::string_view section, std::string_view key) const {
    const auto s = m_sectionIndex.find(section);
    if (s == m_sectionIndex.end())
        return nullptr;
    const auto k = m_keys.find(KeyRef{s->second, key});
    return k == m_keys.end() ? nullptr : &k->second.value;
}

std::string ProfileImage::WithValue(std::string_view section, std::string_view key, std::string_view value) const {
    const std::string_view all = m_bytes;
    const std::string storedValue = StoredForm(value, TextKind::Value);
    const auto s = m_sectionIndex.find(section);
    if (s != m_sectionIndex.end()) {
        const auto k = m_keys.find(KeyRef{s->second, key});
        if (k != m_keys.end()) {
            std::string out;
            out.reserve(all.size() + storedValue.size());
            out.append(all.substr(0, k->second.valueBegin)).append(storedValue).append(all.substr(k->second.valueEnd));
            return out;
        }
    }
    std::string keyLine = StoredForm(key, TextKind::Key);
    keyLine.append("=").append(storedValue).append(kLineBreak);
    std::string out;
    out.reserve(all.size() + keyLine.size() + section.size() + 8);
    if (s != m_sectionIndex.end()) {
        const Section& at = m_sections[s->second];
        out.append(all.substr(0, at.insertAt));
        if (at.insertNeedsBreak)
            out.append(kLineBreak);
        out.append(keyLine).append(all.substr(at.insertAt));
        return out;
    }
    out.append(all);
    if (!all.empty() && all.back() != '\n' && all.back() != '\r')
        out.append(kLineBreak);
    out.append("[").append(StoredForm(section, TextKind::Section)).append("]").append(kLineBreak).append(keyLine);
    return out;
}

} // namespace profile
