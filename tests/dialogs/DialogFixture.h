#pragma once
// A fixture for the program's dialogs: the application object with its title, its profile file
// in a fresh temporary directory (read back byte for byte), and the recorder that answers
// message boxes, beeps, the colour dialog and drives each modal dialog from inside its loop.

#include "platform/text/CodePage.h"
#include "platform/text/QtText.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestSeam.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WndImpl.h"
#include "tests/support/DialogInput.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

inline const char* kAppTitle = "VYL Raziza";

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        m_dir = std::filesystem::temp_directory_path() /
                ("zadavivi-dialogs-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(m_dir);
        m_app = std::make_unique<CWinApp>(kAppTitle);
        m_app->SetProfilePath(ProfilePath());
        m_ui = std::make_unique<CUiRecorder>();
    }
    void TearDown() override {
        m_ui.reset();
        m_app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    std::string ProfilePath() const { return (m_dir / "ZADAVIVI.INI").string(); }
    // A profile file as a user's copy holds it: code page 932, CRLF. Written behind the
    // store's back, as another running instance or a hand edit writes it.
    void WriteFile(const std::string& utf8Lines) {
        std::ofstream out(ProfilePath(), std::ios::binary);
        out << Sjis(utf8Lines).bytes();
    }
    bool FileExists() const { return std::filesystem::exists(ProfilePath()); }
    std::string FileBytes() const {
        std::ifstream in(ProfilePath(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // A directory in the lock file's place: every write of the profile fails, also for root.
    bool BlockWrites() const {
        UnblockWrites();
        return std::filesystem::create_directory(ProfilePath() + ".lock");
    }
    void UnblockWrites() const { std::filesystem::remove(ProfilePath() + ".lock"); }
    // Expected file contents, written in UTF-8 here.
    static std::string Bytes(const std::string& utf8) { return Sjis(utf8).bytes(); }

    std::vector<std::string> MessagesUtf8() const {
        std::vector<std::string> texts;
        for (const CString& t : m_ui->MessageTexts())
            texts.push_back(Cp932ToUtf8(t));
        return texts;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CUiRecorder> m_ui;
};

inline QStringList ListTexts(const CWnd& dialog, int id) {
    QStringList texts;
    QListWidget* list = Control<QListWidget>(dialog, id);
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The template's rectangle in dialog units against the control's geometry in pixels.
struct TemplatePlace {
    int id;
    int x, y, cx, cy;
};
inline void ExpectPlaces(const CDialog& dialog, std::initializer_list<TemplatePlace> places) {
    const CSize base = dialog.GetBaseUnits();
    auto px = [](int du, int unit, int per) {
        return static_cast<int>(std::lround(du * unit / static_cast<double>(per)));
    };
    for (const TemplatePlace& p : places) {
        SCOPED_TRACE(p.id);
        QWidget* w = WidgetOf(dialog.GetDlgItem(p.id));
        ASSERT_NE(w, nullptr);
        const int left = px(p.x, base.cx, 4), top = px(p.y, base.cy, 8);
        EXPECT_EQ(w->geometry(), QRect(left, top, px(p.x + p.cx, base.cx, 4) - left,
                                       px(p.y + p.cy, base.cy, 8) - top));
    }
}
