// Test entry point: a QApplication on the offscreen platform when the layer uses widgets, so
// that every test folder can drive real widgets without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

// The toolkit's font engines keep the patterns fontconfig gives them for font fallback (text with
// characters the first face lacks, as the help page's) in its font cache, which outlives the
// tests; only that library's own allocations are left out of the leak report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
