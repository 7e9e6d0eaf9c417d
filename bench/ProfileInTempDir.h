#pragma once
// A profile of its own in a fresh temporary folder for one benchmark, removed afterwards; the
// application object reads and writes it.

#include "platform/ui/WinApp.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class ProfileInTempDir {
public:
    // bytes: the profile file as it starts; none when empty.
    explicit ProfileInTempDir(const std::string& bytes = {}) {
        std::random_device seed;
        m_dir =
            std::filesystem::temp_directory_path() / ("zadavivi-bench-" + std::to_string(seed()));
        std::filesystem::create_directories(m_dir);
        if (!bytes.empty())
            std::ofstream(m_dir / "ZADAVIVI.INI", std::ios::binary) << bytes;
        m_app.SetProfilePath((m_dir / "ZADAVIVI.INI").string());
    }
    ~ProfileInTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    ProfileInTempDir(const ProfileInTempDir&) = delete;
    ProfileInTempDir& operator=(const ProfileInTempDir&) = delete;
    CWinApp& App() { return m_app; }

private:
    std::filesystem::path m_dir;
    CWinApp m_app{"zadavivi"};
};
