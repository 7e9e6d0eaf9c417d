// The framework's own profile settings: the recent-file list and the preview page count are
// read at start-up and written back at exit only where they hold something.

#include "tests/ui/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {
// A file that cannot be opened reads as "<missing>", so a case can tell an absent file from an
// empty one, which reads as "".
std::string ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}
// The file is opened without text mode, so the \r\n pairs of a case reach the disk byte for byte.
// It closes when this function returns, before the application reads it.
void WriteFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}
} // namespace

TEST(AppSettingsTest, SavedOnlyWhereTheyHoldSomething) {
    struct Case {
        const char* name;
        std::string before; // "<missing>": no file
        // 0 is a value to assign, so "leave alone" needs the negative marker.
        int setPages;       // -1: leave as loaded
        std::string after;
        UINT pagesLoaded;
    };
    const Case cases[] = {
        {"nothing to save creates no file", "<missing>", -1, "<missing>", 0},
        {"loaded values go back unchanged",
         "[Recent File List]\r\nFile1=C:\\A.ZAD\r\n[Settings]\r\nPreviewPages=2\r\n", -1,
         "[Recent File List]\r\nFile1=C:\\A.ZAD\r\n[Settings]\r\nPreviewPages=2\r\n", 2},
        {"a page count set by the preview is written", "[Option]\r\nCurTitle=Default\r\n", 1,
         "[Option]\r\nCurTitle=Default\r\n[Settings]\r\nPreviewPages=1\r\n", 0},
        {"a page count of 0 is not written over the stored one", "[Settings]\r\nPreviewPages=3\r\n",
         0, "[Settings]\r\nPreviewPages=3\r\n", 3},
        {"empty entries stay unwritten", "[Recent File List]\r\nFile2=\r\n", -1,
         "[Recent File List]\r\nFile2=\r\n", 0},
    };
    // Every case runs start-up and exit on a fresh directory. With PreviewPages=3 stored, loading
    // gives 3, the test sets 0, and exit must leave the 3 in the file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.path() + "/ZADAVIVI.INI";
        if (c.before != "<missing>")
            WriteFile(path, c.before);
        CWinApp app;
        app.SetProfilePath(path.toStdString());
        app.LoadStdProfileSettings();
        EXPECT_EQ(app.m_nNumPreviewPages, c.pagesLoaded);
        // The list has four slots whether the file names one recent file or none.
        ASSERT_EQ(app.RecentFiles().size(), 4u);
        if (c.setPages >= 0)
            app.m_nNumPreviewPages = static_cast<UINT>(c.setPages);
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_EQ(ReadFile(path), c.after);
    }
}

// The count of 2 would be worth saving, but LoadStdProfileSettings never ran, so exit must not
// create the file.
TEST(AppSettingsTest, ExitWithoutLoadingWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/ZADAVIVI.INI";
    CWinApp app;
    app.SetProfilePath(path.toStdString());
    app.m_nNumPreviewPages = 2;
    app.ExitInstance();
    EXPECT_EQ(ReadFile(path), "<missing>");
}
