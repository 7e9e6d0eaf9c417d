// Arbitrary file bytes, then reads and writes driven by the rest of the input: the engine must
// neither crash nor hang, after a write every line it did not have to touch is kept, and what it
// reads is what a fresh parse of the file reads.
#include "fuzz/FuzzScratch.h"
#include "platform/profile/ProfileStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines with CR-LF, LF or a lone CR as their end; empty lines are left out.
std::multiset<std::string> Lines(const std::string& bytes) {
    std::multiset<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            if (!line.empty())
                lines.insert(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.insert(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Input: file bytes, then after the first 0xFF byte a script of (op, section, key, value)
    // separated by 0xFE.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\xFF');
    const std::string file = input.substr(0, split);
    const std::string script = split == std::string::npos ? "" : input.substr(split + 1);

    const std::string path = FuzzScratchDir("profile") + "/FUZZ.INI";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << file;
    }
    CProfileStore store(path);
    std::vector<std::string> fields;
    std::string field;
    for (char c : script) {
        if (c == '\xFE') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    for (std::size_t i = 0; i + 3 < fields.size(); i += 4) {
        const std::string& op = fields[i];
        const char* section = fields[i + 1].c_str();
        const char* key = fields[i + 2].c_str();
        const char* value = fields[i + 3].c_str();
        if (op.empty() || op[0] % 3 == 0) {
            (void)store.GetString(section, key, value);
            (void)store.GetInt(section, key, 7);
        } else {
            const std::string before = Slurp(path);
            const Status written =
                op[0] % 3 == 1
                    ? store.WriteString(section, key, value)
                    : store.WriteInt(section, key, static_cast<int>(op.size()) * 1000 - 32768);
            if (!written) {
                std::fprintf(stderr, "write failed: %s\n", written.Text().c_str());
                std::abort(); // the temporary profile is always writable
            }
            const CString back = store.GetStringUncut(section, key, "\x01");
            // The calls take zero-terminated texts: what follows a NUL byte is not passed.
            if (op[0] % 3 == 1 && back.bytes() != std::string(value)) {
                std::fprintf(stderr, "value does not read back: [%s] %s\n", section, key);
                std::abort(); // a written value must read back exactly
            }
            // The image edited in place (its sections' keys indexed before the write or only
            // after it) reads as a fresh parse of the file does.
            {
                const CProfileStore fresh(path);
                const CString again = fresh.GetStringUncut(section, key, "\x01");
                if (again.bytes() != back.bytes() ||
                    fresh.GetInt(section, key, 7) != store.GetInt(section, key, 7)) {
                    std::fprintf(stderr, "the edited image and a fresh parse differ: [%s] %s\n",
                                 section, key);
                    std::abort();
                }
            }
            // Every line of the old file but one (the replaced value) is still there.
            auto remaining = Lines(Slurp(path));
            std::size_t missing = 0;
            for (const auto& l : Lines(before)) {
                auto it = remaining.find(l);
                if (it == remaining.end())
                    ++missing;
                else
                    remaining.erase(it);
            }
            if (missing > 1) {
                std::fprintf(stderr, "%zu lines of the old file are gone\n", missing);
                std::abort();
            }
        }
    }
    return 0;
}
