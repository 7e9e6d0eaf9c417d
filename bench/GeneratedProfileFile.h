#pragma once
// A profile file of the given bytes in a temporary folder of its own, removed with the object;
// for the benchmarks of the profile engine, which open it by its path.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

class GeneratedProfileFile {
public:
    explicit GeneratedProfileFile(const std::string& bytes) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "profile-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_dir = pattern;
        std::ofstream(Path(), std::ios::binary) << bytes;
        m_size = bytes.size();
    }
    ~GeneratedProfileFile() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    GeneratedProfileFile(const GeneratedProfileFile&) = delete;
    GeneratedProfileFile& operator=(const GeneratedProfileFile&) = delete;

    std::string Path() const { return m_dir + "/ZADAVIVI.INI"; }
    std::size_t Size() const { return m_size; }

private:
    std::string m_dir;
    std::size_t m_size = 0;
};
