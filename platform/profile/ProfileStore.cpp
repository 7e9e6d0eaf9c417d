// First, simple engine: parse the whole file, keep its lines, write the whole file back.
#include "platform/profile/ProfileStore.h"

#include "platform/text/Int16.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}
} // namespace

struct CProfileStore::Impl {
    std::string path;
    Access access;
    std::vector<std::string> lines;
    WriteFailureHook hook;
    struct Override {
        std::string section, key, value;
    };
    std::vector<Override> overrides;

    const Override* FindOverride(std::string_view section, std::string_view key) const {
        for (const auto& o : overrides)
            if (EqualNoCase(o.section, section) && EqualNoCase(o.key, key))
                return &o;
        return nullptr;
    }

    void Load() {
        lines.clear();
        std::ifstream in(path, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
    }
    // Index of the section header line, or -1.
    int FindSection(std::string_view section) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string_view l = Trim(lines[i]);
            if (l.size() >= 2 && l.front() == '[') {
                auto close = l.find(']');
                if (close != std::string_view::npos && EqualNoCase(Trim(l.substr(1, close - 1)), section))
                    return static_cast<int>(i);
            }
        }
        return -1;
    }
    int FindKey(int sectionLine, std::string_view key, std::string_view* value) const {
        for (std::size_t i = static_cast<std::size_t>(sectionLine) + 1; i < lines.size(); ++i) {
            std::string_view l = Trim(lines[i]);
            if (!l.empty() && l.front() == '[')
                break;
            auto eq = l.find('=');
            if (eq == std::string_view::npos)
                continue;
            if (EqualNoCase(Trim(l.substr(0, eq)), key)) {
                if (value)
                    *value = Trim(l.substr(eq + 1));
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    bool Save() {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (auto& l : lines)
            out << l << "\r\n";
        out.flush();
        if (!out) {
            if (hook)
                hook({path, "write failed", 0});
            return false;
        }
        return true;
    }
};

CProfileStore::CProfileStore(std::string path, Access access) : m_impl(std::make_unique<Impl>()) {
    m_impl->path = std::move(path);
    m_impl->access = access;
    m_impl->Load();
}
CProfileStore::~CProfileStore() = default;

const std::string& CProfileStore::Path() const { return m_impl->path; }

CString CProfileStore::GetStringUncut(const char* section, const char* key, const char* def) const {
    if (const auto* o = m_impl->FindOverride(section ? section : "", key ? key : ""))
        return CString(o->value);
    int s = m_impl->FindSection(section ? section : "");
    std::string_view value;
    if (s >= 0 && m_impl->FindKey(s, key ? key : "", &value) >= 0)
        return CString(value);
    return CString(def ? def : "");
}

CString CProfileStore::GetString(const char* section, const char* key, const char* def) const {
    CString full = GetStringUncut(section, key, def);
    return full.GetLength() > kReadLimit ? full.Left(kReadLimit) : full;
}

bool CProfileStore::HasKey(const char* section, const char* key) const {
    if (m_impl->FindOverride(section ? section : "", key ? key : ""))
        return true;
    int s = m_impl->FindSection(section ? section : "");
    return s >= 0 && m_impl->FindKey(s, key ? key : "", nullptr) >= 0;
}

std::uint16_t CProfileStore::GetInt(const char* section, const char* key, int def) const {
    if (!HasKey(section, key))
        return static_cast<std::uint16_t>(def);
    return static_cast<std::uint16_t>(Atoi16(GetString(section, key, "")));
}

bool CProfileStore::WriteString(const char* section, const char* key, const char* value) {
    if (m_impl->access == Access::ReadOnly)
        return false;
    m_impl->Load();
    std::string line = std::string(key) + "=" + (value ? value : "");
    int s = m_impl->FindSection(section);
    if (s < 0) {
        m_impl->lines.push_back(std::string("[") + section + "]");
        m_impl->lines.push_back(line);
    } else {
        int k = m_impl->FindKey(s, key, nullptr);
        if (k >= 0) {
            m_impl->lines[static_cast<std::size_t>(k)] = line;
        } else {
            std::size_t at = static_cast<std::size_t>(s) + 1;
            while (at < m_impl->lines.size() && Trim(m_impl->lines[at]).substr(0, 1) != "[")
                ++at;
            m_impl->lines.insert(m_impl->lines.begin() + static_cast<long>(at), line);
        }
    }
    return m_impl->Save();
}

bool CProfileStore::WriteInt(const char* section, const char* key, int value) {
    return WriteString(section, key, FormatString("%d", static_cast<int>(Wrap16(value))));
}

void CProfileStore::SetReadOverride(const char* section, const char* key, const char* value) {
    m_impl->overrides.push_back({section ? section : "", key ? key : "", value ? value : ""});
}

void CProfileStore::Revalidate() { m_impl->Load(); }

void CProfileStore::SetWriteFailureHook(WriteFailureHook hook) { m_impl->hook = std::move(hook); }

std::string DefaultProfilePath(const std::string& executablePath) {
    std::string base = executablePath.substr(executablePath.find_last_of('/') + 1);
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string dir = (xdg && *xdg) ? xdg : std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.config";
    return dir + "/" + base + ".INI";
}
