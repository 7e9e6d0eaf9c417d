/*
 * Gives a test its own application and INI file, so that no keys carry over from another test.
 * SetUp creates the directory before the application is pointed into it. Write and Read go through
 * the application, while FileBytes reads the file on disk and so shows line breaks and order too.
 */
#pragma once
// A fixture with the one application object and its profile in a fresh temporary directory.
// Keys are written through the application's own profile calls, as the dialogs write them.

#include "platform/text/CodePage.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        m_dir = std::filesystem::temp_directory_path() /
                ("zadavivi-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(m_dir);
        m_app = std::make_unique<CWinApp>("zadavivi");
        m_app->SetProfilePath((m_dir / "ZADAVIVI.INI").string());
    }
    void TearDown() override {
        // The application is destroyed before the directory holding its profile is deleted.
        m_app.reset();
        std::error_code ignored;
        // With an error_code, a failed clean-up does not throw.
        std::filesystem::remove_all(m_dir, ignored);
    }

    void Write(const char* section, const char* key, const char* value) {
        m_app->WriteProfileString(section, key, value);
    }
    void WriteInt(const char* section, const char* key, int value) {
        m_app->WriteProfileInt(section, key, value);
    }
    // The default tells a missing key from an empty value.
    CString Read(const char* section, const char* key, const char* def = "<missing>") {
        return m_app->GetProfileString(section, key, def);
    }
    std::string FileBytes() const {
        std::ifstream in(m_dir / "ZADAVIVI.INI", std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    std::filesystem::path m_dir;
    std::unique_ptr<CWinApp> m_app;
};
