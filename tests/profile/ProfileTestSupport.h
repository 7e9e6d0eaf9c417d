/*
 * Gives each test its own directory and moves whole files in and out of it as raw bytes. A test
 * gets a path from ScratchDir, fills it, lets a store work on it and compares the bytes left on
 * disk. The ScratchDir must outlive all use of its paths, because its destructor removes the whole
 * tree.
 */
#pragma once
// A scratch directory per test and whole-file helpers for the profile tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "profile-test-XXXXXX").string();
        // mkdtemp writes the real name over the X's in this buffer, so pattern is the path only
        // after the call.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        // With an error_code a failed removal does not throw, which in a destructor would end the
        // program.
        std::filesystem::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The temporary files of writes to path that are still beside it ("<name>.tmp…").
inline int TemporaryFilesBeside(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string prefix = file.filename().string() + ".tmp";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            ++count;
    return count;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
