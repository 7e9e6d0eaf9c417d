#pragma once
// The printing tests' profile: a title "Disk" of 2 columns x 3 rows whose serial item shows
// "No.%i", written as code page 932 with CRLF lines, opened by a CWinApp of the test's own.

#include "platform/gdi/RecordingDC.h"
#include "platform/text/CodePage.h"
#include "platform/ui/WinApp.h"
#include "support/RecordingPageOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace printtest {

// key=value lines of the title "Disk", UTF-8; a value of "" drops the key.
using TitleKeys = std::map<std::string, std::string>;

inline TitleKeys SerialSheet() {
    return {{"Column", "2"},         {"Line", "3"},           {"MaxPage", "4"},
            {"Initial", "1"},        {"Max", "20"},           {"Width", "300"},
            {"Height", "250"},       {"シリアル", "No.%i"},   {"シリアルxpos", "10"},
            {"シリアルypos", "100"}, {"タイトル1", "見出し"}, {"タイトル1xpos", "10"},
            {"タイトル1ypos", "20"}};
}

inline std::string TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zadavivi-print-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

inline void WriteProfile(const std::string& path, const TitleKeys& keys,
                         const std::string& curTitle = "Disk",
                         const std::string& section = "Disk") {
    std::string text = "[Option]\r\nCurTitle=" + curTitle + "\r\n[" + section + "]\r\n";
    for (const auto& [key, value] : keys)
        if (!value.empty())
            text += key + "=" + value + "\r\n";
    const CString bytes = Sjis(text);
    std::ofstream(path, std::ios::binary) << bytes.bytes();
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The serial numbers a page shows, in drawing order (texts "No.N").
inline std::vector<int> Serials(const CRecordingDC& page) {
    std::vector<int> out;
    for (const auto& op : page.Texts())
        if (op.text.view().rfind("No.", 0) == 0)
            out.push_back(std::atoi(op.text.c_str() + 3));
    return out;
}

// Everything a page drew, as comparable text: each line with its ends and pen, each text with
// its point, font height and bytes.
inline std::vector<std::string> Digest(const CRecordingDC& page) {
    std::vector<std::string> out;
    for (const auto& op : page.Ops()) {
        if (op.kind == RecordedOp::Kind::Line)
            out.push_back("L " + std::to_string(op.from.x) + "," + std::to_string(op.from.y) + " " +
                          std::to_string(op.to.x) + "," + std::to_string(op.to.y) + " s" +
                          std::to_string(op.penStyle) + " w" + std::to_string(op.penWidth));
        else
            out.push_back("T " + std::to_string(op.from.x) + "," + std::to_string(op.from.y) +
                          " h" + std::to_string(op.font.lfHeight) + " " + op.text.bytes());
    }
    return out;
}

inline std::vector<std::vector<int>> SerialsByPage(const CRecordingPageOutput& output) {
    std::vector<std::vector<int>> out;
    for (const auto& page : output.Pages())
        out.push_back(Serials(*page));
    return out;
}

inline std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = TempDir();
        ASSERT_FALSE(m_dir.empty());
        m_profile = m_dir + "/ZADAVIVI.INI";
    }
    void TearDown() override {
        m_app.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // Writes the profile and opens it as the application's.
    void UseProfile(const TitleKeys& keys,
                    CProfileStore::Access access = CProfileStore::Access::ReadWrite) {
        WriteProfile(m_profile, keys);
        m_app = std::make_unique<CWinApp>("test");
        m_app->SetProfilePath(m_profile, access);
    }

    std::string m_dir;
    std::string m_profile;
    std::unique_ptr<CWinApp> m_app;
};

} // namespace printtest
